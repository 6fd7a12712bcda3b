#pragma once
#include "ui/common/languageaware.h"
#include "ui/web/pagenavigation.h"
#include "ui/web/systembrowser.h"

#include <QWidget>

class QToolButton;
class QWebEngineView;

namespace fdx {

class ServiceBrowserView;

class ConnectivityCheck;
class PasswordVault;
class TSettings;

// The "Korvex ON-LINE" page: the web service in an embedded browser, kept to the service's
// application pages (anything else is offered to the system browser), with its landing page,
// the login with the stored login and password, history, reload and a status panel that says
// when a page loads or the internet connection is missing. The login address carries the
// password, so it is never logged, shown or handed to the system browser.
class TWebTab final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    TWebTab(TSettings& settings, PasswordVault& vault, SystemBrowser systemBrowser, QWidget* parent);

    void ToolButtonHomeClick();
    void LoginClick();
    void ButtonPageReloadClick();
    void BtnBackClick();
    void BtnNextClick();
    void OpenInDefaultBrowserClick();
    void applyLanguage(int language) override;

    QWebEngineView* WebBrowser() const;
    // Where addresses for the system browser go (the desktop's browser unless replaced).
    void setSystemBrowser(SystemBrowser systemBrowser) { systemBrowser_ = std::move(systemBrowser); }

  private:
    bool allowNavigation(const PageNavigation& to);
    void offerMakerSite();
    void progressChanged(int percent);
    void navigationComplete();

    TSettings& settings_;
    PasswordVault& vault_;
    SystemBrowser systemBrowser_;
    int language_ = 0;
    ServiceBrowserView* view_;
    QToolButton* BtnBack;
    QToolButton* BtnNext;
    QToolButton* ButtonPageReload;
    QToolButton* ToolButtonHome;
    QToolButton* SpeedButtonLogin;
    QToolButton* OpenInDefaultBrowser;
    ConnectivityCheck* connectivity_;
};

} // namespace fdx
