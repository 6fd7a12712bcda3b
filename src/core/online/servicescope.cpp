/*
 * Decides whether a URL lies in the service's origin and, for pages, under its application path.
 */
#include "core/online/servicescope.h"

namespace fdx {
namespace {

constexpr char kApplicationPath[] = "/App/Weldhub/";

int portOf(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
}

} // namespace

ServiceScope::ServiceScope(const QString& serviceHost) : origin_(serviceHost) {}

bool ServiceScope::sameOrigin(const QUrl& url) const {
    return url.isValid() && !url.host().isEmpty() && url.scheme() == origin_.scheme() &&
           url.host() == origin_.host() && portOf(url) == portOf(origin_);
}

bool ServiceScope::holdsPage(const QUrl& url) const {
    // Normalising first makes "/App/Weldhub/../x" read as "/x". Decoding exposes an encoded
    // backslash to the check.
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyDecoded);
    return sameOrigin(url) && path.startsWith(QLatin1String(kApplicationPath)) && !path.contains(u'\\');
}

} // namespace fdx
