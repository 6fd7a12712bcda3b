/*
 * Builds the other service addresses from the settings: the login and help links on the service
 * host, the maker's site, and the host and port the connectivity check targets.
 */
#include "core/online/weldnetlinks.h"

#include "core/app/settings.h"
#include "core/online/formencoding.h"
#include "core/online/weldnetaddress.h"

namespace fdx {

QUrl weldnetLoginAddress(const TSettings& settings, const QString& login, const QString& password) {
    return QUrl(weldnetHost(settings) + QStringLiteral("/App/Weldhub/public/auth/test/username/") +
                formEncoded(login) + QStringLiteral("/password/") + formEncoded(password) +
                QStringLiteral("/fusiondesk/true"));
}

QUrl weldnetHelpHome(const TSettings& settings, int language) {
    return QUrl(weldnetHost(settings) +
                QStringLiteral("/App/Weldhub/public/auth/fusiondesk-help-landing-page?") +
                (language == 0 ? QStringLiteral("lang=PL") : QStringLiteral("lang=EN")));
}

QUrl makerWebSite(const TSettings& settings) {
    const QString site = settings.valueOr(QStringLiteral("KorvexWebSite"), QString()).trimmed();
    // A blank setting falls back to the service host with a trailing "/".
    return QUrl(site.isEmpty() ? weldnetHost(settings) + u'/' : site);
}

ConnectivityTarget connectivityTarget(const TSettings& settings) {
    QString text = settings.valueOr(QStringLiteral("ConnectivityHost"), QString()).trimmed();
    if (text.isEmpty()) text = QString::fromLatin1(kDefaultConnectivityHost);
    ConnectivityTarget target;
    target.host = text;
    // Only a colon after the first character, followed by a port from 1 to 65535, splits the text.
    // For example, "example.org:443" gives host "example.org" and port 443. Otherwise the whole
    // text is the host and the port keeps its default.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const uint port = text.mid(colon + 1).toUInt(&ok);
        if (ok && port > 0 && port <= 65535) {
            target.host = text.left(colon);
            target.port = static_cast<quint16>(port);
        }
    }
    return target;
}

} // namespace fdx
