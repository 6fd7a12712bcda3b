/*
 * Keeps the program's settings as an ordered list of key/value pairs, found by a case-insensitive
 * linear search. They are loaded from the INI file's "Settings" section and written back into that
 * section alone. A load records why nothing loaded, and for a file that is not INI text it also
 * records why; the next save copies such a file to the .bak path before replacing it. Every write
 * goes through QSaveFile, so the old file survives a failed save. The web password is stored
 * RC4-enciphered under the settings key in a fixed 100-byte frame, then Base64-encoded.
 */
#include "core/app/settings.h"

#include "core/app/eventlog.h"
#include "core/app/inifile.h"
#include "core/common/base64.h"
#include "core/common/cp1250.h"
#include "core/common/rc4.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <array>
#include <optional>
#include <stdexcept>

namespace fdx {
namespace {
const QString kSection = QStringLiteral("Settings");
const QString kBreak = QStringLiteral("<br/>");

const std::string kSaveFailed = "Nie udało się zapisać konfiguracji: ";

// The file's bytes, or nothing when there is no file. Throws when it exists but cannot be read.
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    // A missing file is not an error here. The caller decides what absence means: a load fails
    // softly, and a save writes a new file.
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when reading fails, so the error state is checked to
    // keep a partial read from passing as the whole file.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    return bytes;
}

// ownerOnly: the file holds a secret, so nobody but its owner may read it, from its first byte.
void writeAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly = false) {
    QSaveFile file(path);
    // Permissions go on QSaveFile's unfinished copy before the bytes are written. Any failing step
    // throws before commit(), and without commit() the copy is discarded and the old file stays as
    // it was.
    if (!file.open(QIODevice::WriteOnly) ||
        (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(kSaveFailed + file.errorString().toStdString());
}
} // namespace

TSettings::TSettings(QString iniPath) : iniPath_(std::move(iniPath)) {}

// Returns the index of the first case-insensitive match, or -1 when there is none.
int TSettings::indexOf(const QString& key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// An existing key is replaced in place, so it keeps its first spelling and position. For example,
// SetValue("language", "1") after "Language" exists leaves the key written as "Language". A new
// key is appended at the end.
void TSettings::SetValue(const QString& key, const QString& value) {
    const int i = indexOf(key);
    if (i >= 0)
        entries_[static_cast<std::size_t>(i)].second = value;
    else
        entries_.emplace_back(key, value);
}

bool TSettings::KeyExists(const QString& key) const {
    return indexOf(key) >= 0;
}

QString TSettings::GetValue(const QString& key) const {
    const int i = indexOf(key);
    if (i < 0) throw std::out_of_range("Settings key not found: " + key.toStdString());
    return entries_[static_cast<std::size_t>(i)].second;
}

QString TSettings::valueOr(const QString& key, const QString& fallback) const {
    const int i = indexOf(key);
    return i < 0 ? fallback : entries_[static_cast<std::size_t>(i)].second;
}

bool TSettings::OdczytajKonfiguracje() {
    // Both reasons are cleared first, so after this call they describe this load only.
    unreadableReason_.clear();
    loadFailure_.clear();
    try {
        const auto bytes = readFile(iniPath_);
        if (!bytes) {
            loadFailure_ = QStringLiteral("it does not exist");
            return false;
        }
        const IniFile ini = IniFile::parse(*bytes);
        if (!ini.hasSection(kSection)) {
            loadFailure_ = QStringLiteral("it holds no [%1] section").arg(kSection);
            return false;
        }
        // Keys go in through SetValue, so the load merges into the entries already in the store:
        // it adds and overwrites but never removes.
        for (const auto& [key, value] : ini.entries(kSection))
            SetValue(key, value);
        return true;
    } catch (const IniUnreadable& e) {
        unreadableReason_ = QString::fromUtf8(e.what());
        loadFailure_ = unreadableReason_;
        EventLog::line(
            QStringLiteral("OdczytajKonfiguracje fail: %1 is not a settings file (%2); the next save "
                           "keeps it as %3")
                .arg(iniPath_, unreadableReason_, backupPath()));
        return false;
    } catch (const std::exception& e) {
        // The reason without the file's name in front ("Permission denied").
        loadFailure_ = QString::fromUtf8(e.what());
        // readFile puts the path and ": " in front of the reason, and that prefix is cut here. For
        // example, "<path>: Permission denied" becomes "Permission denied".
        if (loadFailure_.startsWith(iniPath_ + QStringLiteral(": ")))
            loadFailure_.remove(0, iniPath_.size() + 2);
        EventLog::line(std::string("OdczytajKonfiguracje fail: ") + e.what());
        return false;
    }
}

void TSettings::ZapiszKonfiguracje() const {
    const QString folder = QFileInfo(iniPath_).absolutePath();
    // Only the last folder level is created. If its parent is missing too, mkdir fails and the
    // save throws.
    if (!QDir(folder).exists() && !QDir().mkdir(folder))
        throw std::runtime_error("Cannot create " + QDir::toNativeSeparators(folder + "/").toStdString());
    EventLog::line(QFileInfo(iniPath_).absoluteFilePath());

    std::optional<QByteArray> old;
    try {
        old = readFile(iniPath_);
    } catch (const std::exception& e) {
        // Replacing a file nobody could read would lose it unseen.
        throw std::runtime_error(kSaveFailed + e.what());
    }
    IniFile ini;
    // Parsing the old text lets write() replace the Settings section only. Without an old file,
    // ini starts empty.
    if (old) {
        try {
            ini = IniFile::parse(*old);
        } catch (const IniUnreadable& e) {
            writeAtomically(backupPath(), *old);
            EventLog::line(QStringLiteral("%1 is not a settings file (%2); kept as %3")
                               .arg(iniPath_, QString::fromUtf8(e.what()), backupPath()));
        }
    }
    ini.write(kSection, entries_);
    // The enciphered web password and the storage account's secret are for the owner's eyes only.
    const bool secret = !valueOr(QStringLiteral("WeldnetPassword"), QString()).isEmpty() ||
                        !valueOr(QStringLiteral("StorageSecretKey"), QString()).isEmpty();
    // Owner-only permission is decided from the current entries on every save.
    writeAtomically(iniPath_, ini.text(), secret);
}

// Entries are copied through SetValue, so dest keeps its own other keys while matching keys take
// this store's values. dest also takes this store's file path.
void TSettings::CopyTo(TSettings& dest) const {
    for (const auto& [key, value] : entries_)
        dest.SetValue(key, value);
    dest.iniPath_ = iniPath_;
}

QString TSettings::GetWorkingDirectory() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) throw std::runtime_error("GetWorkingDirectory fail!");
    return QDir(docs).filePath(QStringLiteral("FusiondeskX")) + u'/';
}

QString TSettings::defaultIniPath() {
    return GetWorkingDirectory() + QStringLiteral("FusiondeskX.INI");
}

// For example, {" a ", "", "b"} gives "a<br/>b<br/>". Blank lines are dropped, so splitLines
// cannot bring them back.
QString TSettings::joinLines(const QStringList& lines) {
    QString joined;
    for (const QString& line : lines) {
        const QString kept = line.trimmed();
        if (!kept.isEmpty()) joined += kept + kBreak;
    }
    return joined;
}

// For example, "a<br/>b<br/>" splits into "a", "b" and "", and the empty last part is dropped. An
// empty string splits into one empty part, which leaves no lines.
QStringList TSettings::splitLines(const QString& joined) {
    QStringList parts = joined.split(kBreak);
    parts.removeLast(); // text after the last marker is not a line
    return parts;
}

// A SettingsKey entry overrides the built-in key. Passwords stored under one key do not decode to
// their original text under another.
std::string TSettings::settingsKey() const {
    return valueOr(QStringLiteral("SettingsKey"), QString::fromLatin1(kDefaultSettingsKey)).toStdString();
}

QString TSettings::encodePassword(const QString& password) const {
    if (password.isEmpty()) return {};
    const std::string bytes = toCp1250(password);
    // Windows-1250 is a single-byte code page, so a password of at most 100 characters fits. The
    // zero-filled buffer gives every stored value the same length, whatever the password.
    if (bytes.size() > kPasswordBufferSize)
        throw std::invalid_argument("The password is longer than 100 characters.");
    std::array<std::uint8_t, kPasswordBufferSize> buffer{};
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    Rc4(settingsKey()).apply(buffer);
    return QString::fromLatin1(base64Encode(buffer));
}

QString TSettings::decodePassword(const QString& stored) const {
    if (stored.isEmpty()) return {};
    auto bytes = base64Decode(stored.toStdString());
    // Anything that does not decode to exactly 100 bytes throws, instead of yielding a wrong
    // password.
    if (!bytes || bytes->size() != kPasswordBufferSize)
        throw std::runtime_error("The stored password is damaged; enter it again.");
    Rc4(settingsKey()).apply(*bytes);
    std::string text(bytes->begin(), bytes->end());
    // The first zero byte ends the password. If there is no zero, all 100 bytes are kept.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return fromCp1250(text);
}

} // namespace fdx
