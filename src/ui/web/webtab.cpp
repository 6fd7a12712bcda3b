#include "ui/web/webtab.h"

#include "core/app/passwordvault.h"
#include "core/app/settings.h"
#include "core/online/onlinetexts.h"
#include "core/online/weldnetaddress.h"
#include "core/online/weldnetlinks.h"
#include "ui/common/messageboxes.h"
#include "ui/common/webpost.h"
#include "ui/web/confinedpage.h"
#include "ui/web/connectivitycheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace fdx {
namespace {

QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    return button;
}

// The service's login address, which carries the password.
bool isLoginAddress(const QUrl& url) {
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
    BtnBack = toolButton(bar, "BtnBack", QStyle::SP_ArrowBack);
    BtnNext = toolButton(bar, "BtnNext", QStyle::SP_ArrowForward);
    ButtonPageReload = toolButton(bar, "ButtonPageReload", QStyle::SP_BrowserReload);
    ToolButtonHome = toolButton(bar, "ToolButtonHome", QStyle::SP_DirHomeIcon);
    SpeedButtonLogin = toolButton(bar, "SpeedButtonLogin", QStyle::SP_DialogApplyButton);
    OpenInDefaultBrowser = toolButton(bar, "OpenInDefaultBrowser", QStyle::SP_DesktopIcon);
    for (QToolButton* button :
         {BtnBack, BtnNext, ButtonPageReload, ToolButtonHome, SpeedButtonLogin, OpenInDefaultBrowser})
        barLayout->addWidget(button);
    barLayout->addStretch();
    layout->addWidget(bar);
    for (QToolButton* button : {BtnBack, BtnNext, ButtonPageReload})
        button->setEnabled(false);

    // The status panel lies over the browser in the same grid cell.
    auto* area = new QWidget(this);
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    WebBrowser_ = new QWebEngineView(area);
    WebBrowser_->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser_->setPage(
        new ConfinedPage([this](const QUrl& url) { return allowNavigation(url); }, WebBrowser_));
    stack->addWidget(WebBrowser_, 0, 0);
    PanelBrowserInfo = new QLabel(area);
    PanelBrowserInfo->setObjectName(QStringLiteral("PanelBrowserInfo"));
    PanelBrowserInfo->setAlignment(Qt::AlignCenter);
    PanelBrowserInfo->setAutoFillBackground(true);
    PanelBrowserInfo->setStyleSheet(
        QStringLiteral("QLabel { background: palette(highlight); color: white; font-size: 24px; }"));
    PanelBrowserInfo->setText(txt::BrowserInfoDesign[language_]);
    stack->addWidget(PanelBrowserInfo, 0, 0);
    layout->addWidget(area, 1);

    BrowserProggressBar = new QProgressBar(this);
    BrowserProggressBar->setObjectName(QStringLiteral("BrowserProggressBar"));
    BrowserProggressBar->hide();
    layout->addWidget(BrowserProggressBar);

    connectivity_ = new ConnectivityCheck([this] { return connectivityTarget(settings_); }, this);
    connect(connectivity_, &ConnectivityCheck::finished, this, [this](bool connected) {
        if (connected)
            PanelBrowserInfo->hide();
        else
            showInfo(txt::NoInternet[language_]);
    });

    connect(BtnBack, &QToolButton::clicked, this, &TWebTab::BtnBackClick);
    connect(BtnNext, &QToolButton::clicked, this, &TWebTab::BtnNextClick);
    connect(ButtonPageReload, &QToolButton::clicked, this, &TWebTab::ButtonPageReloadClick);
    connect(ToolButtonHome, &QToolButton::clicked, this, &TWebTab::ToolButtonHomeClick);
    connect(SpeedButtonLogin, &QToolButton::clicked, this, &TWebTab::LoginClick);
    connect(OpenInDefaultBrowser, &QToolButton::clicked, this, &TWebTab::OpenInDefaultBrowserClick);
    connect(WebBrowser_, &QWebEngineView::loadProgress, this, &TWebTab::progressChanged);
    connect(WebBrowser_, &QWebEngineView::loadFinished, this, &TWebTab::navigationComplete);
    applyLanguage(language_);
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

void TWebTab::showInfo(const QString& text) {
    PanelBrowserInfo->setText(text);
    PanelBrowserInfo->show();
    PanelBrowserInfo->raise();
}

void TWebTab::ToolButtonHomeClick() {
    showInfo(txt::PageLoading[language_]);
    WebBrowser_->load(weldnetAddress(settings_, WeldnetPage::Landing));
}

void TWebTab::LoginClick() {
    showInfo(txt::PageLoading[language_]);
    WebBrowser_->reload();
    const QString login = settings_.valueOr(QStringLiteral("WeldnetLogin"), QString());
    const QString password = vault_.readPassword();
    if (login.isEmpty() || password.isEmpty()) {
        msg::error(this, txt::MissingCredentials[language_]);
        return;
    }
    WebPostData(*WebBrowser_, weldnetLoginAddress(settings_, login, password), QString());
}

void TWebTab::ButtonPageReloadClick() {
    BrowserProggressBar->show();
    WebBrowser_->reload();
}

void TWebTab::BtnBackClick() {
    WebBrowser_->back();
}

void TWebTab::BtnNextClick() {
    WebBrowser_->forward();
}

void TWebTab::OpenInDefaultBrowserClick() {
    if (msg::ask(this, txt::AskOpenInBrowser[language_], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) != QMessageBox::Yes)
        return;
    const QUrl current = WebBrowser_->url();
    const bool usable = current.isValid() && !current.isEmpty() && !isLoginAddress(current);
    systemBrowser_(usable ? current : weldnetAddress(settings_, WeldnetPage::Landing));
}

bool TWebTab::allowNavigation(const QUrl& url) {
    BrowserProggressBar->show();
    for (QToolButton* button : {BtnBack, BtnNext, ButtonPageReload})
        button->setEnabled(true);
    if (url.toString(QUrl::FullyEncoded).contains(QStringLiteral("App/Weldhub"))) return true;
    // The question waits for the browser's navigation call to return.
    QTimer::singleShot(0, this, &TWebTab::offerMakerSite);
    return false;
}

void TWebTab::offerMakerSite() {
    if (msg::ask(this, txt::OnlyWeldnet[language_], QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
        QMessageBox::Yes)
        systemBrowser_(makerWebSite(settings_));
}

void TWebTab::progressChanged(int percent) {
    BrowserProggressBar->setMaximum(100);
    BrowserProggressBar->setValue(percent);
    if (percent >= BrowserProggressBar->maximum()) PanelBrowserInfo->hide();
}

void TWebTab::navigationComplete() {
    BrowserProggressBar->hide();
    connectivity_->start();
}

} // namespace fdx
