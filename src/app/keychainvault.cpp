/*
 * Writes each secret to the system keyring through QtKeychain, or to the fallback vault when the
 * keyring gave no usable answer at construction. Every keyring call goes through await, which runs
 * the job in a local event loop until it finishes or the time limit passes. The constructor probes
 * the keyring once, and that probe decides the path for the vault's whole life.
 */
#include "app/keychainvault.h"

#include "core/app/eventlog.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>
#include <stdexcept>

namespace fdx {
namespace {
// Every entry is stored under this one service name; entries differ only by their key.
const QString kService = QStringLiteral("FusiondeskX");
// A keyring that has not answered by then is taken as none: the program never waits on it.
constexpr int kAnswerLimitMs = 3000;

// The defaults stand for a job that never answered: not finished, and an error other than NoError,
// so callers treat it as a failure.
struct Answer {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
    QString message;
};

// Runs a keychain job to its end (or the limit) and gives its answer.
Answer await(QKeychain::Job* job) {
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    // The loop is the connection's context, so a job that finishes after await has returned and
    // the loop is gone no longer reaches this lambda.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [answer, &loop](QKeychain::Job* done) {
        answer->finished = true;
        answer->error = done->error();
        answer->message = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) answer->text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(kAnswerLimitMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    // The job can finish inside start(); without this check the loop would wait out the full limit
    // for a signal that has already come.
    if (!answer->finished) loop.exec();
    return *answer;
}

Answer readEntry(const QString& entry) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(entry);
    return await(job);
}
} // namespace

KeychainPasswordVault::KeychainPasswordVault(QString entry, std::unique_ptr<PasswordVault> fallback)
    : entry_(std::move(entry)), fallback_(std::move(fallback)) {
    // A missing entry still proves the keyring answers, so EntryNotFound counts as a working
    // keyring just like NoError.
    const Answer probe = readEntry(entry_);
    keyring_ =
        probe.finished && (probe.error == QKeychain::NoError || probe.error == QKeychain::EntryNotFound);
    if (!keyring_) return;
    // A secret the settings file kept while no keyring answered moves into the keyring.
    const QString kept = fallback_->readPassword();
    // The secret moves only when the keyring holds no entry of its own. On success writePassword
    // clears the settings copy; on failure the error is logged and the secret stays in the
    // settings file.
    if (probe.error == QKeychain::EntryNotFound && !kept.isEmpty()) {
        try {
            writePassword(kept);
        } catch (const std::exception& e) {
            EventLog::line(std::string(e.what()));
        }
    }
}

KeychainPasswordVault::~KeychainPasswordVault() = default;

QString KeychainPasswordVault::readPassword() {
    if (!keyring_) return fallback_->readPassword();
    const Answer answer = readEntry(entry_);
    // Any error, a missing entry included, reads as an empty password.
    return answer.error == QKeychain::NoError ? answer.text : QString();
}

void KeychainPasswordVault::writePassword(const QString& password) {
    if (!keyring_) {
        fallback_->writePassword(password);
        return;
    }
    Answer answer;
    // An empty password deletes the entry, and an entry that is already missing counts as deleted.
    if (password.isEmpty()) {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(entry_);
        answer = await(job);
        if (answer.error == QKeychain::EntryNotFound) answer.error = QKeychain::NoError;
    } else {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setKey(entry_);
        job->setTextData(password);
        answer = await(job);
    }
    // The settings file is cleared only after the keyring has confirmed the write, so a failed
    // write leaves the fallback's value in place.
    if (!answer.finished || answer.error != QKeychain::NoError)
        throw std::runtime_error("The system keyring did not store the password: " +
                                 (answer.finished ? answer.message.toStdString() : std::string("no answer")));
    // Nothing of the secret stays in the settings file.
    fallback_->writePassword(QString());
}

} // namespace fdx
