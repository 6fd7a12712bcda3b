/*
 * Drives the update window through its pages. A check fetches the manifest from the service host,
 * and nextUpdateStep decides what follows: the up-to-date page, a download offer, a question
 * before installing an archive already present, or a confirmation of an installed version. One
 * UpdateDownload carries both the manifest and the archive. transfer_ records which of the two is
 * in flight, routes the finished signal, and keeps a second transfer from starting. Every page
 * change goes through select, which clears the last failure's reason. newVersionSignal keeps the
 * main window's button in step with the download and with this window's visibility.
 */
#include "ui/update/checkupdate.h"

#include "core/app/eventlog.h"
#include "core/online/weldnetaddress.h"
#include "core/update/archivecheck.h"
#include "core/update/updatecheck.h"
#include "core/update/updatedownload.h"
#include "core/update/updateinstaller.h"
#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"
#include "ui/common/messageboxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace fdx {
namespace {

// A host that sends nothing for this long ends the check or the download.
constexpr int kSilenceLimitMs = 15000;

// Given to UpdateDownload as its user agent: the executable name and the program version,
// separated by one space.
QString userAgent() {
    return QStringLiteral("%1 %2").arg(QLatin1String(kProgramExecutable), QLatin1String(kProgramVersion));
}

// A refused manifest says why in either language; any other failure has one text for both.
LocalText reasonOf(const std::exception& e) {
    // The dynamic_cast yields null for every exception type but ManifestError, so those fall
    // through to what(), read as UTF-8.
    if (const auto* refusal = dynamic_cast<const ManifestError*>(&e))
        return {refusal->text(kPolish), refusal->text(kEnglish)};
    const QString what = QString::fromUtf8(e.what());
    return {what, what};
}

// Appends the label to the page's existing layout, so the page must already have one; addPage
// gives each page a QVBoxLayout.
QLabel* wrappedLabel(QWidget* page) {
    auto* label = new QLabel(page);
    label->setWordWrap(true);
    page->layout()->addWidget(label);
    return label;
}

} // namespace

// The order in the body matters: buildPages creates every widget that applyLanguage writes to, and
// setSilenceLimit creates download_ before any check can use it.
TCheckUpdate::TCheckUpdate(TSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings),
      programFolder_(QCoreApplication::applicationDirPath()) {
    setObjectName(QStringLiteral("CheckUpdate"));
    // The main window closes first, so unsaved welds are offered for saving; a window kept open
    // keeps this program running and starts nothing.
    restarter_ = [this](const QString& executable) {
        hide();
        QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
        // close() returns false when the main window refuses to close. The update window then
        // stays hidden and no process starts.
        if (main && !main->close()) return;
        // The new process receives this process's arguments without the program path at index 0.
        QProcess::startDetached(executable, QCoreApplication::arguments().mid(1));
        QCoreApplication::quit();
    };
    buildPages();
    setSilenceLimit(kSilenceLimitMs);
    applyLanguage(language_);
}

TCheckUpdate::~TCheckUpdate() = default;

// The page becomes PageControl's next index, so the order of the addPage calls is the order of the
// pages. Its layout's margins and spacing are set here once for all pages.
QWidget* TCheckUpdate::addPage(const char* name) {
    auto* page = new QWidget(PageControl);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);
    PageControl->addWidget(page);
    return page;
}

// The text and button helpers register each translatable widget in texts_ so applyLanguage can
// refill it. texts_ keeps a pointer to the ScreenText, so only objects that outlive the window,
// such as the kText constants, may be passed. Version lines, reason lines and LFolderNotWritable
// get their texts elsewhere.
void TCheckUpdate::buildPages() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    const auto text = [this](QWidget* page, const ScreenText& screenText) {
        QLabel* label = wrappedLabel(page);
        texts_.emplace_back(label, &screenText);
        return label;
    };
    const auto button = [this](QWidget* page, const char* name, const ScreenText& screenText) {
        auto* pushButton = new QPushButton(page);
        pushButton->setObjectName(QString::fromLatin1(name));
        texts_.emplace_back(pushButton, &screenText);
        return pushButton;
    };
    const auto versionLine = [this](QWidget* page) { versionLines_.push_back(wrappedLabel(page)); };
    // Bold, and 1.2 times the label's current size: a 10 pt font becomes 12 pt.
    const auto heading = [](QLabel* label) {
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
        label->setFont(bold);
    };

    TabSheetSprawdz = addPage("TabSheetSprawdz");
    text(TabSheetSprawdz, kTextChecking);

    TabSheetPobierzTeraz = addPage("TabSheetPobierzTeraz");
    heading(text(TabSheetPobierzTeraz, kTextNewVersion));
    versionLine(TabSheetPobierzTeraz);
    // Both the icon and the underlined flat button start the same download through
    // ImagePobierzClick.
    auto* offer = new QHBoxLayout;
    ImagePobierz = new QToolButton(TabSheetPobierzTeraz);
    ImagePobierz->setObjectName(QStringLiteral("ImagePobierz"));
    ImagePobierz->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ImagePobierz->setIconSize(QSize(48, 48));
    ImagePobierz->setAutoRaise(true);
    LDownload = button(TabSheetPobierzTeraz, "LDownload", kTextDownloadNow);
    LDownload->setFlat(true);
    LDownload->setCursor(Qt::PointingHandCursor);
    QFont link = LDownload->font();
    link.setUnderline(true);
    LDownload->setFont(link);
    offer->addWidget(ImagePobierz);
    offer->addWidget(LDownload);
    offer->addStretch();
    // The cast holds because addPage always installs a QVBoxLayout; QLayout itself has no
    // addLayout.
    static_cast<QVBoxLayout*>(TabSheetPobierzTeraz->layout())->addLayout(offer);
    connect(ImagePobierz, &QToolButton::clicked, this, &TCheckUpdate::ImagePobierzClick);
    connect(LDownload, &QPushButton::clicked, this, &TCheckUpdate::ImagePobierzClick);

    TabSheetPobieranie = addPage("TabSheetPobieranie");
    ProgressBar = new QProgressBar(TabSheetPobieranie);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Hidden until ImagePobierzClick sets its range for a download.
    ProgressBar->hide();
    TabSheetPobieranie->layout()->addWidget(ProgressBar);
    text(TabSheetPobieranie, kTextDownloading);
    text(TabSheetPobieranie, kTextDownloadInBackground);
    SBAbortDownload = button(TabSheetPobieranie, "SBAbortDownload", kTextAbortDownload);
    SBCloseWindow = button(TabSheetPobieranie, "SBCloseWindow", kTextCloseWindow);
    auto* downloadButtons = new QHBoxLayout;
    downloadButtons->addWidget(SBAbortDownload);
    downloadButtons->addWidget(SBCloseWindow);
    downloadButtons->addStretch();
    static_cast<QVBoxLayout*>(TabSheetPobieranie->layout())->addLayout(downloadButtons);
    connect(SBAbortDownload, &QPushButton::clicked, this, &TCheckUpdate::SBAbortDownloadClick);
    // Closing only hides the window and the download goes on; hideEvent then turns the main
    // window's button to blinking.
    connect(SBCloseWindow, &QPushButton::clicked, this, &QWidget::close);

    TabSheetPobrano = addPage("TabSheetPobrano");
    heading(text(TabSheetPobrano, kTextDownloaded));
    ButtonRestartApplication = button(TabSheetPobrano, "ButtonRestartApplication", kTextRestart);
    TabSheetPobrano->layout()->addWidget(ButtonRestartApplication);
    connect(ButtonRestartApplication, &QPushButton::clicked, this,
            &TCheckUpdate::ButtonRestartApplicationClick);

    TabSheetAktualna = addPage("TabSheetAktualna");
    text(TabSheetAktualna, kTextNewest);
    // Each failure page gets a selectable reason label. showReason writes the same reason into all
    // of them, hiding them while it is empty.
    const auto reasonLine = [this](QWidget* page) {
        QLabel* label = wrappedLabel(page);
        label->setObjectName(QStringLiteral("LReason"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        reasonLines_.push_back(label);
    };
    TabSheetError = addPage("TabSheetError");
    text(TabSheetError, kTextConnectionProblem);
    reasonLine(TabSheetError);

    TabSheetCancelled = addPage("TabSheetCancelled");
    text(TabSheetCancelled, kTextCancelled);
    reasonLine(TabSheetCancelled);
    ButtonRetryDownload = button(TabSheetCancelled, "ButtonRetryDownload", kTextRetryDownload);
    TabSheetCancelled->layout()->addWidget(ButtonRetryDownload);
    // The retry starts a new check rather than a download; the check leads back to the download
    // offer when the manifest still calls for one.
    connect(ButtonRetryDownload, &QPushButton::clicked, this, &TCheckUpdate::Sprawdaktualizaje1Click);

    TabSheetFileCorrupted = addPage("TabSheetFileCorrupted");
    text(TabSheetFileCorrupted, kTextFileCorrupted);
    reasonLine(TabSheetFileCorrupted);
    TabSheetInstalowanie = addPage("TabSheetInstalowanie");
    text(TabSheetInstalowanie, kTextInstalling);
    TabSheetBrakZip = addPage("TabSheetBrakZip");
    heading(text(TabSheetBrakZip, kTextNoUnzipper));
    text(TabSheetBrakZip, kTextReinstall);

    TabSheetSystemInstallation = addPage("TabSheetSystemInstallation");
    versionLine(TabSheetSystemInstallation);
    heading(text(TabSheetSystemInstallation, kTextSystemInstallation));
    // applyLanguage fills this label, with the program folder put into kTextFolderNotWritable.
    LFolderNotWritable = wrappedLabel(TabSheetSystemInstallation);
    LFolderNotWritable->setObjectName(QStringLiteral("LFolderNotWritable"));
    LFolderNotWritable->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Every page ends with its own close button.
    for (int k = 0; k < PageControl->count(); ++k) {
        QWidget* page = PageControl->widget(k);
        auto* row = new QHBoxLayout;
        row->addStretch();
        QPushButton* close = button(page, "ButtonClose", kTextClose);
        row->addWidget(close);
        auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
        pageLayout->addStretch();
        pageLayout->addLayout(row);
        connect(close, &QPushButton::clicked, this, &QWidget::close);
    }
    // Every version line shares one object name, whichever page it sits on.
    for (QLabel* line : versionLines_)
        line->setObjectName(QStringLiteral("LVersion"));
    setMinimumWidth(560);
}

void TCheckUpdate::setSilenceLimit(int milliseconds) {
    // Replaces download_ with a new UpdateDownload carrying the given limit. The previous object
    // goes with the unique_ptr, and its connections with it.
    download_ = std::make_unique<UpdateDownload>(userAgent(), milliseconds);
    connect(download_.get(), &UpdateDownload::finished, this, [this](const QByteArray& body) {
        // transfer_ goes back to None before the handlers run, so they, and any check they start,
        // see no transfer in flight. The old value routes the signal: a manifest body is parsed,
        // and any other transfer counts as the archive, whose body is not used here.
        const Transfer ended = std::exchange(transfer_, Transfer::None);
        if (ended == Transfer::Manifest)
            manifestArrived(body);
        else
            archiveArrived();
    });
    connect(download_.get(), &UpdateDownload::failed, this, &TCheckUpdate::transferFailed);
    connect(download_.get(), &UpdateDownload::aborted, this, &TCheckUpdate::archiveAborted);
    connect(download_.get(), &UpdateDownload::progress, this,
            [this](qint64 received, qint64) { downloadProgress(received); });
}

// language_ indexes every ScreenText. QWidget has no setText, so qobject_cast chooses between the
// label and the button setter. Ends by rewriting the reason lines in the new language.
void TCheckUpdate::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(kTextUpdateCaption[language_]);
    for (const auto& [widget, screenText] : texts_) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText((*screenText)[language_]);
        else if (auto* pushButton = qobject_cast<QPushButton*>(widget))
            pushButton->setText((*screenText)[language_]);
    }
    ImagePobierz->setToolTip(kTextDownloadNow[language_]);
    LFolderNotWritable->setText(
        kTextFolderNotWritable[language_].arg(QDir::toNativeSeparators(programFolder_)));
    showReason();
}

// After select clears reason_, every reason line is emptied and hidden.
void TCheckUpdate::showReason() {
    for (QLabel* line : reasonLines_) {
        line->setText(reason_[language_]);
        line->setVisible(!reason_[language_].isEmpty());
    }
}

// select comes first because it clears reason_; the reverse order would erase the reason just set.
void TCheckUpdate::failed(QWidget* page, const LocalText& reason) {
    select(page);
    reason_ = reason;
    showReason();
}

QWidget* TCheckUpdate::currentPage() const {
    return PageControl->currentWidget();
}

// Only the archive counts; a manifest request in flight returns false.
bool TCheckUpdate::downloading() const {
    return transfer_ == Transfer::Archive;
}

void TCheckUpdate::select(QWidget* page) {
    reason_ = {};
    showReason();
    PageControl->setCurrentWidget(page);
}

void TCheckUpdate::reveal() {
    show();
    raise();
    activateWindow();
}

void TCheckUpdate::showWindow() {
    reveal();
}

// Any transfer in flight makes this a no-op. The check itself never reveals the window: only the
// download offer, a damaged archive and the install question do, while the confirmation of an
// installed version appears as a box.
void TCheckUpdate::automaticCheck() {
    if (transfer_ != Transfer::None) return;
    startCheck();
}

// This is the manual check. It reveals the window; while a manifest request is in flight it starts
// nothing more, because the checking page is already current.
void TCheckUpdate::Sprawdaktualizaje1Click() {
    // A check now would judge the archive still arriving as damaged: the download is shown instead.
    if (transfer_ == Transfer::Archive) {
        select(TabSheetPobieranie);
        reveal();
        return;
    }
    reveal();
    if (transfer_ == Transfer::None) startCheck();
}

// transfer_ is set before the deferred request, so a click that arrives in between finds a
// transfer in flight and starts no second check.
void TCheckUpdate::startCheck() {
    select(TabSheetSprawdz);
    transfer_ = Transfer::Manifest;
    // Handed to the event loop: the window is drawn before the request goes out.
    QTimer::singleShot(0, this, [this] {
        // The manifest's address: the service host, then "/ftp/", then kManifestFileName.
        download_->getManifest(
            QUrl(weldnetHost(settings_) + QStringLiteral("/ftp/") + QLatin1String(kManifestFileName)));
    });
}

// Built anew on each call from the current folder and language, so setProgramFolder and
// applyLanguage take effect on the next call.
UpdateInstaller TCheckUpdate::installer() const {
    return UpdateInstaller(programFolder_, language_);
}

QByteArray TCheckUpdate::publicKey() const {
    return updatePublicKey(settings_);
}

// The running version, then the version the last accepted manifest offers.
QString TCheckUpdate::versionLine() const {
    return QString::fromUtf8(kTextVersionRunning) + QLatin1String(kProgramVersion) + QStringLiteral(", ") +
           QString::fromUtf8(kTextVersionAvailable) + manifest_.currentVersion;
}

// std::exchange clears transfer_ and keeps which transfer failed: a failed manifest always leads
// to the error page, a failed archive to the page chosen by received_.
void TCheckUpdate::transferFailed(const LocalText& error) {
    const Transfer ended = std::exchange(transfer_, Transfer::None);
    if (ended == Transfer::Manifest) {
        EventLog::line(QString::fromUtf8(kLogManifestFailed) + error[language_]);
        failed(TabSheetError, filled(kTextCheckFailed, error));
    } else {
        EventLog::line(QString::fromUtf8(kLogArchiveFailed) + manifest_.application + QStringLiteral(" :") +
                       error[language_]);
        ProgressBar->hide();
        // A transfer that had begun lost its connection; one that never began found no service.
        failed(received_ > 0 ? TabSheetCancelled : TabSheetError, filled(kTextDownloadFailed, error));
    }
    // Both branches hide the button's new-version state, since no archive is ready.
    Q_EMIT newVersionSignal(NewVersionSignal::Hidden);
}

// manifest_ is replaced only after both parsing and nextUpdateStep succeed. On Stop nothing
// changes on screen and the checking page stays current.
void TCheckUpdate::manifestArrived(const QByteArray& body) {
    UpdateStep step = UpdateStep::Stop;
    try {
        const FusiondeskManifest manifest = ParseFusiondeskManifest(body);
        step = nextUpdateStep(manifest, installer(), publicKey(), weldnetHost(settings_));
        manifest_ = manifest;
    } catch (const std::exception& e) {
        // Nothing of a refused manifest stays to be downloaded or installed.
        manifest_ = FusiondeskManifest();
        // A ManifestError gives a reason in each language; any other exception gives its what()
        // text for both.
        const LocalText reason = reasonOf(e);
        EventLog::line(reason[language_]);
        failed(TabSheetError, filled(kTextCheckFailed, reason));
        return;
    }
    switch (step) {
    case UpdateStep::Stop:
        break;
    case UpdateStep::UpToDate:
        select(TabSheetAktualna);
        break;
    case UpdateStep::OfferDownload:
        offerDownload();
        break;
    case UpdateStep::ArchiveDamaged:
        select(TabSheetFileCorrupted);
        reveal();
        Q_EMIT newVersionSignal(NewVersionSignal::Hidden);
        break;
    case UpdateStep::ConfirmInstalled:
        confirmInstalled();
        break;
    case UpdateStep::AskToInstall:
        askToInstall();
        break;
    }
}

// Both possible pages carry a version line, so the lines are refreshed from manifest_ before
// either is shown.
void TCheckUpdate::offerDownload() {
    for (QLabel* line : versionLines_)
        line->setText(versionLine());
    // An installation for all users is not changed behind its package manager's back.
    const QString problem = installer().folderWriteProblem();
    if (!problem.isEmpty()) {
        EventLog::line(
            QStringLiteral("Update %1 not downloaded: the program folder %2 cannot be written (%3)")
                .arg(manifest_.currentVersion, programFolder_, problem));
        // Refreshes LFolderNotWritable with the current programFolder_ before the page shows.
        applyLanguage(language_);
        select(TabSheetSystemInstallation);
    } else {
        select(TabSheetPobierzTeraz);
    }
    reveal();
}

// Hidden first, so only the box about the installed version is left on screen, parented to the
// main window. The archive named by manifest_ is then removed.
void TCheckUpdate::confirmInstalled() {
    hide();
    msg::information(parentWidget(), kTextUpdated[language_] + QLatin1String(kProgramVersion));
    installer().removeArchive(manifest_);
}

void TCheckUpdate::askToInstall() {
    reveal();
    // Cancel, or any answer other than Ok, leaves the current page unchanged.
    if (msg::ask(this, kTextInstallQuestion[language_], QMessageBox::Ok | QMessageBox::Cancel,
                 QMessageBox::Ok) != QMessageBox::Ok)
        return;
    select(TabSheetInstalowanie);
    // The page is drawn before the unpacker takes the main thread.
    repaint();
    InstallOutcome outcome;
    try {
        // A thrown exception leads to the corrupted-file page with no reason line, because select
        // has just cleared reason_.
        outcome = installer().install(manifest_, publicKey());
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        select(TabSheetFileCorrupted);
        return;
    }
    // Only kInstalled restarts the program. Any result code not listed here is shown by its number
    // in an error box.
    switch (outcome.result) {
    case kInstalled:
        restart();
        break;
    case kNoUnzipper:
        select(TabSheetBrakZip);
        break;
    case kArchiveDamaged:
        select(TabSheetFileCorrupted);
        Q_EMIT newVersionSignal(NewVersionSignal::Hidden);
        break;
    case kFolderNotWritable:
        for (QLabel* line : versionLines_)
            line->setText(versionLine());
        // Version lines and the folder text are refreshed before the system-installation page
        // shows, as offerDownload does.
        applyLanguage(language_);
        select(TabSheetSystemInstallation);
        break;
    default:
        msg::error(this, QStringLiteral("Error %1 - file access !").arg(outcome.result));
        break;
    }
}

void TCheckUpdate::ImagePobierzClick() {
    // Ignored while a check or a download is in flight. Otherwise the archive's path and address
    // come from manifest_; only a ManifestError is caught.
    if (transfer_ != Transfer::None) return;
    QString path;
    QUrl address;
    try {
        path = installer().archivePath(manifest_);
        address = updateArchiveAddress(manifest_, weldnetHost(settings_));
    } catch (const ManifestError& e) {
        const LocalText reason = reasonOf(e);
        EventLog::line(reason[language_]);
        failed(TabSheetError, filled(kTextDownloadFailed, reason));
        return;
    }
    bool sizeRead = false;
    // The manifest's size sets the bar's maximum. For example, " 5242880 " trims to 5242880. A
    // missing, non-numeric or zero size gives the range 0..0, which QProgressBar shows as a busy
    // indicator. A size beyond int is clamped to INT_MAX.
    const qlonglong size = manifest_.applicationSize.trimmed().toLongLong(&sizeRead);
    ProgressBar->setRange(
        0, sizeRead && size > 0 ? int(std::min<qlonglong>(size, std::numeric_limits<int>::max())) : 0);
    ProgressBar->setValue(0);
    ProgressBar->show();
    select(TabSheetPobieranie);
    // transfer_ must be Archive before signalDownload, which signals nothing otherwise. received_
    // starts at 0, so a failure before any byte arrives counts as no service.
    transfer_ = Transfer::Archive;
    received_ = 0;
    signalDownload();
    download_->getArchive(address, path);
}

void TCheckUpdate::downloadProgress(qint64 received) {
    // Progress that arrives during the manifest check is ignored. The value is clamped to the
    // maximum. With the busy range, only received_ is updated.
    if (transfer_ != Transfer::Archive) return;
    received_ = received;
    if (ProgressBar->maximum() > 0)
        ProgressBar->setValue(int(std::min<qint64>(received, ProgressBar->maximum())));
}

// transfer_ is already None here, reset in the finished handler. An exception from verifyArchive
// becomes the problem shown under the corrupted-file text and is written to the event log.
void TCheckUpdate::archiveArrived() {
    ProgressBar->hide();
    // Bytes that are not the signed archive are deleted at once, not offered for a restart.
    ArchiveCheck check;
    try {
        check = installer().verifyArchive(manifest_, publicKey());
    } catch (const std::exception& e) {
        check.problem = reasonOf(e);
        EventLog::line(check.problem[language_]);
    }
    if (!check.good) {
        failed(TabSheetFileCorrupted, filled(kTextArchiveRefused, check.problem));
        Q_EMIT newVersionSignal(NewVersionSignal::Hidden);
        return;
    }
    select(TabSheetPobrano);
    // Shown only for an archive that passed verification.
    Q_EMIT newVersionSignal(NewVersionSignal::Shown);
}

void TCheckUpdate::SBAbortDownloadClick() {
    // Acts only during the archive download. The aborted signal then leads to archiveAborted, and
    // close() hides the window.
    if (transfer_ != Transfer::Archive) return;
    download_->abort();
    close();
}

// Clears transfer_ itself, because the finished handler that clears it does not run on an abort.
void TCheckUpdate::archiveAborted() {
    transfer_ = Transfer::None;
    ProgressBar->hide();
    // What arrived stays for the next check, which finds it short and deletes it.
    select(TabSheetFileCorrupted);
    Q_EMIT newVersionSignal(NewVersionSignal::Hidden);
}

// No signal outside the archive download. During it: Shown while this window is visible, Blinking
// while it is hidden.
void TCheckUpdate::signalDownload() {
    if (transfer_ == Transfer::Archive)
        Q_EMIT newVersionSignal(isVisible() ? NewVersionSignal::Shown : NewVersionSignal::Blinking);
}

void TCheckUpdate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    signalDownload();
}

void TCheckUpdate::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    signalDownload();
}

void TCheckUpdate::ButtonRestartApplicationClick() {
    restart();
}

// The restarter given to the constructor, or replaced through setRestarter, decides how the
// program ends and restarts.
void TCheckUpdate::restart() {
    // The executable by its name: after an installation the running one is the fallback copy.
    restarter_(QDir(programFolder_).filePath(QLatin1String(kProgramExecutable)));
}

} // namespace fdx
