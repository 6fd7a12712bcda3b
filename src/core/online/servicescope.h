#pragma once
#include <QString>
#include <QUrl>

namespace fdx {

// What of the web service the embedded browser may show: the service's origin (the scheme, host
// and port of WeldnetHost) and, for pages, its application path. Addresses are compared as
// parsed, so a service path in another host's query, a look-alike host or a "/../" step out of
// the application path is outside.
class ServiceScope {
  public:
    explicit ServiceScope(const QString& serviceHost);

    bool sameOrigin(const QUrl& url) const;
    bool holdsPage(const QUrl& url) const;

  private:
    QUrl origin_;
};

} // namespace fdx
