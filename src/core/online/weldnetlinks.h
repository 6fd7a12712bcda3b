#pragma once
#include <QString>
#include <QUrl>

namespace fdx {

class TSettings;

// The login address: the form-encoded login and plain password travel in its path, so it is
// never logged or shown.
QUrl weldnetLoginAddress(const TSettings& settings, const QString& login, const QString& password);

// The help landing page in the interface language (0 Polish, 1 English).
QUrl weldnetHelpHome(const TSettings& settings, int language);

// The maker's public web site (setting KorvexWebSite), by default the service host's index.
QUrl makerWebSite(const TSettings& settings);

// Where the internet connection is tested: a TCP connection to port 80 of a well-known public
// web host (setting ConnectivityHost, "host" or "host:port", by default example.com).
struct ConnectivityTarget {
    QString host;
    quint16 port = 80;
};
inline constexpr const char* kDefaultConnectivityHost = "example.com";
ConnectivityTarget connectivityTarget(const TSettings& settings);

} // namespace fdx
