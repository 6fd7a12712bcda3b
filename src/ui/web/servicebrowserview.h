#pragma once
#include "ui/web/pagenavigation.h"

#include <QStyle>
#include <QUrl>
#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;
class QWebEngineView;

namespace fdx {

class ConfinedPage;

// A tool button of a web page's bar: its picture at 24 pixels, raised under the mouse only.
QToolButton* webToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon);

// The service's pages as the "Korvex ON-LINE" tab and the help window show them: the browser,
// keeping to the pages its owner allows, a status panel lying over it (white 24-pixel text on the
// highlight colour) and a progress bar under it, hidden until a page loads.
class ServiceBrowserView final : public QWidget {
    Q_OBJECT
  public:
    ServiceBrowserView(NavigationGate allowNavigation, const QString& statusText, QWidget* parent);

    QWebEngineView* browser() const { return WebBrowser; }
    ConfinedPage* page() const { return page_; }
    QLabel* statusPanel() const { return PanelBrowserInfo; }
    QProgressBar* progressBar() const { return BrowserProggressBar; }
    // The status panel over the page with this text.
    void showInfo(const QString& text);
    void setProgress(int percent);

  private:
    QWebEngineView* WebBrowser;
    QLabel* PanelBrowserInfo;
    QProgressBar* BrowserProggressBar;
    ConfinedPage* page_;
};

} // namespace fdx
