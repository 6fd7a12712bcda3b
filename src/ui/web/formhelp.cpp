/*
 * A help window built around a ServiceBrowserView. Every navigation passes allowNavigation, which
 * refuses to go on without a connection, offers service download links to the system browser, and
 * keeps the landing page out unless it lies under the help path. The toolbar buttons move through
 * history, reload, go home, or open the current page in the system browser after asking. After
 * each finished load, a background connectivity test either hides the status and progress or shows
 * the no-internet note.
 */
#include "ui/web/formhelp.h"

#include "core/online/onlinetexts.h"
#include "core/online/weldnetaddress.h"
#include "core/online/weldnetlinks.h"
#include "ui/common/messageboxes.h"
#include "ui/web/connectivitycheck.h"
#include "ui/web/servicebrowserview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace fdx {

TFormHelp::TFormHelp(TSettings& settings, SystemBrowser systemBrowser, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), systemBrowser_(std::move(systemBrowser)) {
    setObjectName(QStringLiteral("FormHelp"));
    resize(1000, 750);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    ToolButton1 = webToolButton(bar, "ToolButton1", QStyle::SP_ArrowBack);
    ToolButton2 = webToolButton(bar, "ToolButton2", QStyle::SP_ArrowForward);
    ToolButton3 = webToolButton(bar, "ToolButton3", QStyle::SP_BrowserReload);
    goToHelpHome = webToolButton(bar, "goToHelpHome", QStyle::SP_DirHomeIcon);
    OpenInBrowser = webToolButton(bar, "OpenInBrowser", QStyle::SP_DesktopIcon);
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton3, goToHelpHome, OpenInBrowser})
        barLayout->addWidget(button);
    barLayout->addStretch();
    layout->addWidget(bar);

    view_ = new ServiceBrowserView(
        [this](const PageNavigation& to) { return allowNavigation(to.url); }, txt::HelpInfoDesign[language_],
        [this](QWebEngineView& browser, ConfinedPage&) {
            connect(&browser, &QWebEngineView::loadProgress, this,
                    [this](int percent) { view_->setProgress(percent < 0 ? 100 : percent); });
            connect(&browser, &QWebEngineView::loadFinished, this, &TFormHelp::navigationComplete);
        },
        this);
    layout->addWidget(view_, 1);

    // The target is read from the settings at each test, so changed settings apply to the next
    // test.
    connectivity_ = new ConnectivityCheck([this] { return connectivityTarget(settings_); }, this);
    connect(connectivity_, &ConnectivityCheck::finished, this, [this](bool connected) {
        if (connected) {
            view_->statusPanel()->hide();
            view_->progressBar()->hide();
        } else {
            view_->showInfo(txt::HelpNoInternet[language_]);
        }
    });
    connect(ToolButton1, &QToolButton::clicked, this, &TFormHelp::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TFormHelp::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TFormHelp::ToolButton3Click);
    connect(goToHelpHome, &QToolButton::clicked, this, &TFormHelp::goToHelpHomeClick);
    connect(OpenInBrowser, &QToolButton::clicked, this, &TFormHelp::OpenInBrowserClick);
    applyLanguage(language_);
}

QWebEngineView* TFormHelp::WebBrowser() const {
    return view_->browser();
}

// Only the title and tooltips change; the page on screen is not reloaded in the new language.
void TFormHelp::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::HelpCaption[language]);
    ToolButton1->setToolTip(txt::HelpHintBack[language]);
    ToolButton2->setToolTip(txt::HelpHintNext[language]);
    ToolButton3->setToolTip(txt::HelpHintReload[language]);
    goToHelpHome->setToolTip(txt::HelpHintHome[language]);
    OpenInBrowser->setToolTip(txt::HintOpenInBrowser[language]);
}

// The title is set again on every show. The help home page is loaded only on the first show.
void TFormHelp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setWindowTitle(txt::HelpCaption[language_]);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Home once the window is on the screen, so that a box about the connection has a parent.
    QTimer::singleShot(0, this, &TFormHelp::goToHelpHomeClick);
}

void TFormHelp::goToHelpHomeClick() {
    view_->showInfo(txt::PageLoading[language_]);
    view_->browser()->load(weldnetHelpHome(settings_, language_));
}

void TFormHelp::ToolButton1Click() {
    view_->browser()->back();
}

void TFormHelp::ToolButton2Click() {
    view_->browser()->forward();
}

void TFormHelp::ToolButton3Click() {
    view_->browser()->reload();
}

void TFormHelp::OpenInBrowserClick() {
    if (msg::ask(this, txt::HelpAskOpenInBrowser[language_], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) == QMessageBox::Yes)
        systemBrowser_(view_->browser()->url());
}

// Each testNow blocks the navigation call for up to ConnectivityCheck::kTimeoutMs (3000 ms). The
// checks run in order: connection, download links, then the landing page. For example, an address
// containing the host followed by "/ftp/" is refused in the view, and the user is asked whether to
// open it in the system browser.
bool TFormHelp::allowNavigation(const QUrl& url) {
    // The boxes wait for the browser's navigation call to return.
    const auto later = [this](auto work) { QTimer::singleShot(0, this, work); };
    if (!connectivity_->testNow()) {
        later([this] { msg::error(this, txt::HelpNeedsInternet[language_]); });
        view_->showInfo(txt::HelpNoInternet[language_]);
        return false;
    }
    view_->progressBar()->show();
    const QString address = url.toString();
    const QString domain = weldnetHost(settings_);
    if (address.contains(domain + QStringLiteral("/ftp/"))) {
        later([this, url] {
            if (msg::ask(this, txt::HelpAskDownload[language_], QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::No) == QMessageBox::Yes)
                systemBrowser_(url);
        });
        return false;
    }
    // The landing page is refused unless its address also contains the host followed by "/Help".
    // Declining the question leaves the view where it is.
    if (!address.contains(domain + QStringLiteral("/Help")) &&
        address.contains(QStringLiteral("fusiondesk-landing-page"))) {
        later([this] {
            if (msg::ask(this, txt::HelpOnlyHelpPages[language_], QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::No) == QMessageBox::Yes)
                systemBrowser_(makerWebSite(settings_));
        });
        return false;
    }
    // A second test decides whether the progress bar hides at once or the no-internet note
    // appears. The navigation is allowed either way.
    if (connectivity_->testNow())
        view_->progressBar()->hide();
    else
        view_->showInfo(txt::HelpNoInternet[language_]);
    return true;
}

// Connected to loadFinished whatever the outcome of the load, so every finished load starts a new
// background test.
void TFormHelp::navigationComplete() {
    connectivity_->start();
}

} // namespace fdx
