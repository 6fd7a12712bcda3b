/*
 * Puts one NavigationGate in front of both ordinary navigations and new-window requests. An
 * optional interceptor blocks every sub-resource request that the filter rejects.
 */
#include "ui/web/confinedpage.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEngineUrlRequestInterceptor>

namespace fdx {
namespace {

class ResourceInterceptor final : public QWebEngineUrlRequestInterceptor {
  public:
    ResourceInterceptor(ConfinedPage::ResourceFilter allowed, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), allowed_(std::move(allowed)) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        // Inline data never leaves the machine.
        const QString scheme = info.requestUrl().scheme();
        if (scheme == u"data" || scheme == u"blob") return;
        // block(true) cancels the request; a request the filter accepts goes ahead unchanged.
        if (!allowed_(info.requestUrl())) info.block(true);
    }

  private:
    ConfinedPage::ResourceFilter allowed_;
};

} // namespace

ConfinedPage::ConfinedPage(NavigationGate gate, QObject* parent)
    : QWebEnginePage(parent), gate_(std::move(gate)) {
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        // The request is never opened in a new view. An allowed address is loaded into this page
        // instead.
        if (gate_({.url = url, .clicked = request.isUserInitiated()})) setUrl(url);
    });
}

void ConfinedPage::keepResourcesTo(ResourceFilter allowed) {
    // The interceptor is parented to the page. Each call installs a new one in place of the
    // previous one.
    setUrlRequestInterceptor(new ResourceInterceptor(std::move(allowed), this));
}

bool ConfinedPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool) {
    // clicked is true only for link clicks. The main-frame flag is ignored, so frame navigations
    // pass the same gate.
    return gate_({.url = url, .clicked = type == NavigationTypeLinkClicked});
}

} // namespace fdx
