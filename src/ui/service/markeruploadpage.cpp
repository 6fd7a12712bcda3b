/*
 * Holds a plain-text editor and a button that uploads the editor's lines as a marker object to the
 * storage account built from settings. TestAwsClick creates one MarkerUpload per upload, and the
 * non-empty upload_ makes further clicks do nothing until that upload ends. The client's finished
 * signal, or a failure to build the client, leads to ended. ended frees the client, re-enables the
 * button and reports the line in the current language through the log callback, the event log and
 * uploadEnded.
 */
#include "ui/service/markeruploadpage.h"

#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/online/markerupload.h"

#include <QDateTime>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

namespace fdx {

TMarkerUploadPage::TMarkerUploadPage(TSettings& settings, Secret secret, Log log, Language language,
                                     QWidget* parent)
    : QWidget(parent), settings_(settings), secret_(std::move(secret)), log_(std::move(log)),
      language_(std::move(language)) {
    setObjectName(QStringLiteral("TabSheet18"));
    RichEditJSON_ = new QTextEdit(this);
    RichEditJSON_->setObjectName(QStringLiteral("RichEditJSON"));
    RichEditJSON_->setAcceptRichText(false);
    ButtonTestAws = new QPushButton(QStringLiteral("Test AWS"), this);
    ButtonTestAws->setObjectName(QStringLiteral("ButtonTestAws"));
    connect(ButtonTestAws, &QPushButton::clicked, this, &TMarkerUploadPage::TestAwsClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichEditJSON_, 1);
    layout->addWidget(ButtonTestAws, 0, Qt::AlignLeft);
}

TMarkerUploadPage::~TMarkerUploadPage() = default;

void TMarkerUploadPage::TestAwsClick() {
    if (upload_) return;
    try {
        // secret_ is called at each click, so a changed secret is used by the next upload.
        upload_ = std::make_unique<MarkerUpload>(StorageAccount::fromSettings(settings_, secret_()));
    } catch (const std::exception& e) {
        const QString why = QString::fromUtf8(e.what());
        ended(false, {why, why});
        return;
    }
    // The button is disabled only after the client was built; the failure path above never
    // disables it.
    connect(upload_.get(), &MarkerUpload::finished, this, &TMarkerUploadPage::ended);
    ButtonTestAws->setEnabled(false);
    const QString login = settings_.valueOr(QStringLiteral("WeldnetLogin"), QString());
    upload_->UploadObject(markerFolder(login), markerObjectName(QDateTime::currentDateTime()),
                          markerStream(RichEditJSON_->toPlainText().split(u'\n')));
}

void TMarkerUploadPage::ended(bool ok, const LocalText& text) {
    // On the construction-failure path upload_ is empty and this step is skipped. Otherwise ended
    // is running inside the client's own finished signal, so the client is handed to deleteLater
    // and destroyed later by the event loop.
    if (upload_) upload_.release()->deleteLater();
    ButtonTestAws->setEnabled(true);
    const QString line = text[language_()];
    log_(line);
    EventLog::line(line);
    Q_EMIT uploadEnded(ok, line);
}

} // namespace fdx
