#pragma once
#include "ui/common/languageaware.h"
#include "ui/web/systembrowser.h"

#include <QWidget>

class QToolButton;
class QWebEngineView;

namespace fdx {

class ServiceBrowserView;

class ConnectivityCheck;
class TSettings;

// The on-line help: the service's help pages in an embedded browser, in the interface language.
// No navigation starts without an internet connection; downloads and the service's own landing
// page are offered to the system browser instead. It goes home on its first show of the run only
// and keeps its page afterwards.
class TFormHelp final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    TFormHelp(TSettings& settings, SystemBrowser systemBrowser, QWidget* parent);

    void goToHelpHomeClick();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void OpenInBrowserClick();
    void applyLanguage(int language) override;
    void setSystemBrowser(SystemBrowser systemBrowser) { systemBrowser_ = std::move(systemBrowser); }

    QWebEngineView* WebBrowser() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool allowNavigation(const QUrl& url);
    void navigationComplete();

    TSettings& settings_;
    SystemBrowser systemBrowser_;
    int language_ = 0;
    bool shownOnce_ = false;
    ServiceBrowserView* view_;
    QToolButton* ToolButton1;
    QToolButton* ToolButton2;
    QToolButton* ToolButton3;
    QToolButton* goToHelpHome;
    QToolButton* OpenInBrowser;
    ConnectivityCheck* connectivity_;
};

} // namespace fdx
