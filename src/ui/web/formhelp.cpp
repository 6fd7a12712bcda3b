#include "ui/web/formhelp.h"

#include "core/online/onlinetexts.h"
#include "core/online/weldnetaddress.h"
#include "core/online/weldnetlinks.h"
#include "ui/common/messageboxes.h"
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

} // namespace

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
    ToolButton1 = toolButton(bar, "ToolButton1", QStyle::SP_ArrowBack);
    ToolButton2 = toolButton(bar, "ToolButton2", QStyle::SP_ArrowForward);
    ToolButton3 = toolButton(bar, "ToolButton3", QStyle::SP_BrowserReload);
    goToHelpHome = toolButton(bar, "goToHelpHome", QStyle::SP_DirHomeIcon);
    OpenInBrowser = toolButton(bar, "OpenInBrowser", QStyle::SP_DesktopIcon);
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton3, goToHelpHome, OpenInBrowser})
        barLayout->addWidget(button);
    barLayout->addStretch();
    layout->addWidget(bar);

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
    PanelBrowserInfo->setStyleSheet(
        QStringLiteral("QLabel { background: palette(highlight); color: white; font-size: 24px; }"));
    PanelBrowserInfo->setText(txt::HelpInfoDesign[language_]);
    stack->addWidget(PanelBrowserInfo, 0, 0);
    layout->addWidget(area, 1);
    BrowserProggressBar = new QProgressBar(this);
    BrowserProggressBar->setObjectName(QStringLiteral("BrowserProggressBar"));
    BrowserProggressBar->hide();
    layout->addWidget(BrowserProggressBar);

    connectivity_ = new ConnectivityCheck([this] { return connectivityTarget(settings_); }, this);
    connect(connectivity_, &ConnectivityCheck::finished, this, [this](bool connected) {
        if (connected) {
            PanelBrowserInfo->hide();
            BrowserProggressBar->hide();
        } else {
            showInfo(txt::HelpNoInternet[language_]);
        }
    });
    connect(ToolButton1, &QToolButton::clicked, this, &TFormHelp::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TFormHelp::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TFormHelp::ToolButton3Click);
    connect(goToHelpHome, &QToolButton::clicked, this, &TFormHelp::goToHelpHomeClick);
    connect(OpenInBrowser, &QToolButton::clicked, this, &TFormHelp::OpenInBrowserClick);
    connect(WebBrowser_, &QWebEngineView::loadProgress, this, [this](int percent) {
        BrowserProggressBar->setMaximum(100);
        BrowserProggressBar->setValue(percent < 0 ? 100 : percent);
    });
    connect(WebBrowser_, &QWebEngineView::loadFinished, this, &TFormHelp::navigationComplete);
    applyLanguage(language_);
}

void TFormHelp::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::HelpCaption[language]);
    ToolButton1->setToolTip(txt::HelpHintBack[language]);
    ToolButton2->setToolTip(txt::HelpHintNext[language]);
    ToolButton3->setToolTip(txt::HelpHintReload[language]);
    goToHelpHome->setToolTip(txt::HelpHintHome[language]);
    OpenInBrowser->setToolTip(txt::HintOpenInBrowser[language]);
}

void TFormHelp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setWindowTitle(txt::HelpCaption[language_]);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Home once the window is on the screen, so that a box about the connection has a parent.
    QTimer::singleShot(0, this, &TFormHelp::goToHelpHomeClick);
}

void TFormHelp::showInfo(const QString& text) {
    PanelBrowserInfo->setText(text);
    PanelBrowserInfo->show();
    PanelBrowserInfo->raise();
}

void TFormHelp::goToHelpHomeClick() {
    showInfo(txt::PageLoading[language_]);
    WebBrowser_->load(weldnetHelpHome(settings_, language_));
}

void TFormHelp::ToolButton1Click() {
    WebBrowser_->back();
}

void TFormHelp::ToolButton2Click() {
    WebBrowser_->forward();
}

void TFormHelp::ToolButton3Click() {
    WebBrowser_->reload();
}

void TFormHelp::OpenInBrowserClick() {
    if (msg::ask(this, txt::HelpAskOpenInBrowser[language_], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) == QMessageBox::Yes)
        systemBrowser_(WebBrowser_->url());
}

bool TFormHelp::allowNavigation(const QUrl& url) {
    // The boxes wait for the browser's navigation call to return.
    const auto later = [this](auto work) { QTimer::singleShot(0, this, work); };
    if (!connectivity_->testNow()) {
        later([this] { msg::error(this, txt::HelpNeedsInternet[language_]); });
        showInfo(txt::HelpNoInternet[language_]);
        return false;
    }
    BrowserProggressBar->show();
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
    if (!address.contains(domain + QStringLiteral("/Help")) &&
        address.contains(QStringLiteral("fusiondesk-landing-page"))) {
        later([this] {
            if (msg::ask(this, txt::HelpOnlyHelpPages[language_], QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::No) == QMessageBox::Yes)
                systemBrowser_(makerWebSite(settings_));
        });
        return false;
    }
    if (connectivity_->testNow())
        BrowserProggressBar->hide();
    else
        showInfo(txt::HelpNoInternet[language_]);
    return true;
}

void TFormHelp::navigationComplete() {
    connectivity_->start();
}

} // namespace fdx
