#pragma once
#include "ui/web/pagenavigation.h"

#include <QStyle>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QToolButton;
class QWebEngineView;

namespace fdx {

class ConfinedPage;
class LazyWebView;

// A tool button of a web page's bar: its picture at 24 pixels, raised under the mouse only.
QToolButton* webToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon);

// The service's pages as the "Korvex ON-LINE" tab and the help window show them: the browser,
// keeping to the pages its owner allows, a status panel lying over it (white 24-pixel text on the
// highlight colour) and a progress bar under it, hidden until a page loads. The browser is made
// when the view is first shown or asked for; the owner prepares it then.
class ServiceBrowserView final : public QWidget {
    Q_OBJECT
  public:
    using Prepare = std::function<void(QWebEngineView& browser, ConfinedPage& page)>;

    ServiceBrowserView(NavigationGate allowNavigation, const QString& statusText, Prepare prepare,
                       QWidget* parent);

    QWebEngineView* browser() const;
    QLabel* statusPanel() const { return PanelBrowserInfo; }
    QProgressBar* progressBar() const { return BrowserProggressBar; }
    // The status panel over the page with this text.
    void showInfo(const QString& text);
    void setProgress(int percent);

  private:
    LazyWebView* WebBrowser;
    QLabel* PanelBrowserInfo;
    QProgressBar* BrowserProggressBar;
    ConfinedPage* page_ = nullptr;
};

} // namespace fdx
