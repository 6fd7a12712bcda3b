/*
 * Maps each service page to its URL under the host taken from the settings.
 */
#include "core/online/weldnetaddress.h"

#include "core/app/settings.h"

namespace fdx {

QString weldnetHost(const TSettings& settings) {
    QString host = settings.valueOr(QStringLiteral("WeldnetHost"), QString()).trimmed();
    if (host.isEmpty()) host = QString::fromLatin1(kDefaultWeldnetHost);
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

QUrl weldnetAddress(const TSettings& settings, WeldnetPage page) {
    // A value outside the enum leaves the path empty, which gives the host itself.
    const char* path = "";
    switch (page) {
    case WeldnetPage::Landing:
        path = "/App/Weldhub/public/auth/fusiondesk-landing-page";
        break;
    case WeldnetPage::Registration:
        path = "/App/Weldhub/public/auth/register";
        break;
    case WeldnetPage::PasswordReset:
        path = "/App/Weldhub/public/auth/forgot-password";
        break;
    case WeldnetPage::Map:
        path = "/App/Weldhub/public/map/show";
        break;
    }
    return QUrl(weldnetHost(settings) + QLatin1String(path));
}

} // namespace fdx
