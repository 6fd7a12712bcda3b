#pragma once
#include <QString>
#include <QUrl>

namespace fdx {

class TSettings;

// The web service's pages the program opens.
enum class WeldnetPage { Landing, Registration, PasswordReset, Map };

// The service host: the setting WeldnetHost (scheme, host and port, e.g. "https://weldnet.example"),
// by default the loopback address the demo's weldnet-stub listens on.
inline constexpr const char* kDefaultWeldnetHost = "http://127.0.0.1:8095";
QString weldnetHost(const TSettings& settings);

QUrl weldnetAddress(const TSettings& settings, WeldnetPage page);

} // namespace fdx
