#pragma once
#include "ui/web/pagenavigation.h"

#include <QWebEnginePage>

namespace fdx {

// A page that asks before every navigation whether it may go there; a refused address is not
// loaded. A link meant for a new window is asked about the same way and, when allowed, opens in
// this page. Sub-resources (images, scripts, styles, requests of scripts) can be kept to the
// addresses a filter allows.
class ConfinedPage final : public QWebEnginePage {
    Q_OBJECT
  public:
    using ResourceFilter = std::function<bool(const QUrl&)>;

    ConfinedPage(NavigationGate gate, QObject* parent);
    void keepResourcesTo(ResourceFilter allowed);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

  private:
    NavigationGate gate_;
};

} // namespace fdx
