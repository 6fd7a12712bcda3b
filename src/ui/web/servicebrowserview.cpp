/*
 * Builds the view that shows the service's pages. A lazily made browser and a status label share
 * one grid cell, with a hidden progress bar below them. The owner's navigation gate and prepare
 * callback go into the lambda handed to LazyWebView. When that lambda runs, a ConfinedPage built
 * with the gate becomes the browser's page, and prepare is then called on both. After
 * construction, showInfo and setProgress are how the owner changes the overlay and the bar.
 */
#include "ui/web/servicebrowserview.h"

#include "ui/common/lazywebview.h"
#include "ui/web/confinedpage.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace fdx {

// Gives every tool button of a browser bar the same look. The icon comes from the parent's style,
// so parent must not be null.
QToolButton* webToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    return button;
}

ServiceBrowserView::ServiceBrowserView(NavigationGate allowNavigation, const QString& statusText,
                                       Prepare prepare, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The status panel lies over the browser in the same grid cell.
    auto* area = new QWidget(this);
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    // The gate and prepare are moved into the lambda. page_ stays null until the lambda runs, and
    // prepare runs after setPage, so it sees the page already installed.
    WebBrowser = new LazyWebView(
        QStringLiteral("WebBrowser"),
        [this, gate = std::move(allowNavigation), prepare = std::move(prepare)](QWebEngineView& browser) {
            page_ = new ConfinedPage(gate, &browser);
            browser.setPage(page_);
            if (prepare) prepare(browser, *page_);
        },
        area);
    stack->addWidget(WebBrowser, 0, 0);
    PanelBrowserInfo = new QLabel(area);
    PanelBrowserInfo->setObjectName(QStringLiteral("PanelBrowserInfo"));
    PanelBrowserInfo->setAlignment(Qt::AlignCenter);
    PanelBrowserInfo->setAutoFillBackground(true);
    PanelBrowserInfo->setStyleSheet(
        QStringLiteral("QLabel { background: palette(highlight); color: white; font-size: 24px; }"));
    PanelBrowserInfo->setText(statusText);
    // The label is made and added after the browser in the same cell (0, 0), so as a later sibling
    // it is drawn on top of it.
    stack->addWidget(PanelBrowserInfo, 0, 0);
    // Stretch 1 gives the browser area all spare height, while the bar below keeps only its own.
    layout->addWidget(area, 1);
    BrowserProggressBar = new QProgressBar(this);
    BrowserProggressBar->setObjectName(QStringLiteral("BrowserProggressBar"));
    BrowserProggressBar->hide();
    layout->addWidget(BrowserProggressBar);
}

QWebEngineView* ServiceBrowserView::browser() const {
    return WebBrowser->view();
}

void ServiceBrowserView::showInfo(const QString& text) {
    PanelBrowserInfo->setText(text);
    PanelBrowserInfo->show();
    // raise() puts the panel back on top of the browser each time it is shown.
    PanelBrowserInfo->raise();
}

void ServiceBrowserView::setProgress(int percent) {
    // The maximum is set on every call so that the value reads as a percentage: for example, 40
    // fills two fifths of the bar.
    BrowserProggressBar->setMaximum(100);
    BrowserProggressBar->setValue(percent);
}

} // namespace fdx
