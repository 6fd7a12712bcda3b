/*
 * Builds the web-service tab: a tool bar over a ServiceBrowserView whose page is confined to the
 * service's host. Every navigation passes through allowNavigation, which shows the progress bar
 * and enables the history buttons. It then accepts a page that ServiceScope holds, or refuses it
 * and, for a clicked link, offers the maker's site afterwards. Load progress hides the status
 * panel at 100 percent. A finished load hides the bar and starts a connectivity check, whose
 * result either hides the panel or shows the no-internet text. Addresses meant for outside go
 * through the replaceable systemBrowser_.
 */
#include "ui/web/webtab.h"

#include "core/app/passwordvault.h"
#include "core/app/settings.h"
#include "core/online/onlinetexts.h"
#include "core/online/servicescope.h"
#include "core/online/weldnetaddress.h"
#include "core/online/weldnetlinks.h"
#include "ui/common/messageboxes.h"
#include "ui/common/webpost.h"
#include "ui/web/confinedpage.h"
#include "ui/web/connectivitycheck.h"
#include "ui/web/servicebrowserview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace fdx {
namespace {

// The service's login address, which carries the password.
bool isLoginAddress(const QUrl& url) {
    // Matches on the path alone, whatever the host or query.
    return url.path().contains(QStringLiteral("/auth/test/username/"));
}

} // namespace

TWebTab::TWebTab(TSettings& settings, PasswordVault& vault, SystemBrowser systemBrowser, QWidget* parent)
    : QWidget(parent), settings_(settings), vault_(vault), systemBrowser_(std::move(systemBrowser)) {
    setObjectName(QStringLiteral("WebTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("WebToolBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    BtnBack = webToolButton(bar, "BtnBack", QStyle::SP_ArrowBack);
    BtnNext = webToolButton(bar, "BtnNext", QStyle::SP_ArrowForward);
    ButtonPageReload = webToolButton(bar, "ButtonPageReload", QStyle::SP_BrowserReload);
    ToolButtonHome = webToolButton(bar, "ToolButtonHome", QStyle::SP_DirHomeIcon);
    SpeedButtonLogin = webToolButton(bar, "SpeedButtonLogin", QStyle::SP_DialogApplyButton);
    OpenInDefaultBrowser = webToolButton(bar, "OpenInDefaultBrowser", QStyle::SP_DesktopIcon);
    for (QToolButton* button :
         {BtnBack, BtnNext, ButtonPageReload, ToolButtonHome, SpeedButtonLogin, OpenInDefaultBrowser})
        barLayout->addWidget(button);
    barLayout->addStretch();
    layout->addWidget(bar);
    // History and reload stay disabled until the first navigation is asked for; allowNavigation
    // turns them on.
    for (QToolButton* button : {BtnBack, BtnNext, ButtonPageReload})
        button->setEnabled(false);

    // The guide text is taken with language_ still 0, and applyLanguage sets only tooltips, so the
    // panel starts in the first language.
    view_ = new ServiceBrowserView(
        [this](const PageNavigation& to) { return allowNavigation(to); }, txt::BrowserInfoDesign[language_],
        [this](QWebEngineView& browser, ConfinedPage& page) {
            // The page is given a same-origin test against the service host. The host is read from
            // settings on every call, so a changed setting takes effect without rebuilding the
            // page.
            page.keepResourcesTo(
                [this](const QUrl& url) { return ServiceScope(weldnetHost(settings_)).sameOrigin(url); });
            connect(&browser, &QWebEngineView::loadProgress, this, &TWebTab::progressChanged);
            connect(&browser, &QWebEngineView::loadFinished, this, &TWebTab::navigationComplete);
        },
        this);
    layout->addWidget(view_, 1);

    // The connectivity target is likewise read from settings each time the check calls this
    // lambda.
    connectivity_ = new ConnectivityCheck([this] { return connectivityTarget(settings_); }, this);
    connect(connectivity_, &ConnectivityCheck::finished, this, [this](bool connected) {
        if (connected)
            view_->statusPanel()->hide();
        else
            view_->showInfo(txt::NoInternet[language_]);
    });

    connect(BtnBack, &QToolButton::clicked, this, &TWebTab::BtnBackClick);
    connect(BtnNext, &QToolButton::clicked, this, &TWebTab::BtnNextClick);
    connect(ButtonPageReload, &QToolButton::clicked, this, &TWebTab::ButtonPageReloadClick);
    connect(ToolButtonHome, &QToolButton::clicked, this, &TWebTab::ToolButtonHomeClick);
    connect(SpeedButtonLogin, &QToolButton::clicked, this, &TWebTab::LoginClick);
    connect(OpenInDefaultBrowser, &QToolButton::clicked, this, &TWebTab::OpenInDefaultBrowserClick);
    // Sets the tooltips in language 0 until the owner applies another language.
    applyLanguage(language_);
}

QWebEngineView* TWebTab::WebBrowser() const {
    return view_->browser();
}

void TWebTab::applyLanguage(int language) {
    language_ = language;
    BtnBack->setToolTip(txt::HintBack[language]);
    BtnNext->setToolTip(txt::HintNext[language]);
    ButtonPageReload->setToolTip(txt::HintReload[language]);
    ToolButtonHome->setToolTip(txt::HintHome[language]);
    SpeedButtonLogin->setToolTip(txt::HintLogin[language]);
    OpenInDefaultBrowser->setToolTip(txt::HintOpenInBrowser[language]);
}

void TWebTab::ToolButtonHomeClick() {
    view_->showInfo(txt::PageLoading[language_]);
    view_->browser()->load(weldnetAddress(settings_, WeldnetPage::Landing));
}

// The loading panel and the reload come before the credential check, so the current page reloads
// even when the login is refused.
void TWebTab::LoginClick() {
    view_->showInfo(txt::PageLoading[language_]);
    view_->browser()->reload();
    const QString login = settings_.valueOr(QStringLiteral("WeldnetLogin"), QString());
    const QString password = vault_.readPassword();
    if (login.isEmpty() || password.isEmpty()) {
        // Nothing loads into an empty browser: the panel goes back to its guide.
        if (view_->browser()->url().isEmpty()) view_->showInfo(txt::BrowserInfoDesign[language_]);
        msg::error(this, txt::MissingCredentials[language_]);
        return;
    }
    // The address built from login and password carries the password. That is why
    // OpenInDefaultBrowserClick screens login addresses out.
    WebPostData(*view_->browser(), weldnetLoginAddress(settings_, login, password), QString());
}

void TWebTab::ButtonPageReloadClick() {
    view_->progressBar()->show();
    view_->browser()->reload();
}

void TWebTab::BtnBackClick() {
    view_->browser()->back();
}

void TWebTab::BtnNextClick() {
    view_->browser()->forward();
}

void TWebTab::OpenInDefaultBrowserClick() {
    if (msg::ask(this, txt::AskOpenInBrowser[language_], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) != QMessageBox::Yes)
        return;
    const QUrl current = view_->browser()->url();
    // An invalid, empty or login address is replaced by the landing page. For example, right after
    // a login the URL still has the /auth/test/username/ path, so the system browser gets the
    // landing page instead.
    const bool usable = current.isValid() && !current.isEmpty() && !isLoginAddress(current);
    systemBrowser_(usable ? current : weldnetAddress(settings_, WeldnetPage::Landing));
}

// The bar is shown and the buttons enabled before the decision, so a refused address turns them on
// as well.
bool TWebTab::allowNavigation(const PageNavigation& to) {
    view_->progressBar()->show();
    for (QToolButton* button : {BtnBack, BtnNext, ButtonPageReload})
        button->setEnabled(true);
    if (ServiceScope(weldnetHost(settings_)).holdsPage(to.url)) return true;
    // A frame or redirect of a page is refused without a word; a followed link is offered. The
    // question waits for the browser's navigation call to return.
    if (to.clicked) QTimer::singleShot(0, this, &TWebTab::offerMakerSite);
    return false;
}

void TWebTab::offerMakerSite() {
    // Only an explicit Yes opens the maker's site, and No is the default button.
    if (msg::ask(this, txt::OnlyWeldnet[language_], QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
        QMessageBox::Yes)
        systemBrowser_(makerWebSite(settings_));
}

void TWebTab::progressChanged(int percent) {
    view_->setProgress(percent);
    // The panel hides at 100 even before loadFinished arrives. A value such as 60 only moves the
    // bar.
    if (percent >= 100) view_->statusPanel()->hide();
}

// Every finished load, whether it succeeded or failed, starts a new connectivity check, whose
// finished signal decides whether the no-internet text shows.
void TWebTab::navigationComplete() {
    view_->progressBar()->hide();
    connectivity_->start();
}

} // namespace fdx
