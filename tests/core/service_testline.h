#pragma once
// The service panel's link over a pseudo-terminal for the service tests: the program's link
// objects on the client side, the panel's exchange over them, and every terminal line kept.
#include "core/service/servicelink.h"
#include "link_testpeer.h"

#include <QString>
#include <chrono>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fdx::test {

struct TerminalRecord {
    TerminalKind kind;
    QString text;
    bool operator==(const TerminalRecord&) const = default;
};

inline void PrintTo(const TerminalRecord& r, std::ostream* os) {
    *os << terminalText(r.kind, r.text).toStdString() << " (" << terminalColourName(r.kind) << ")";
}

struct ServiceLine {
    ServiceLine() {
        link.port.SetCommPort(peer.path());
        link.port.OpenCommPort();
        service.terminal.setSink([this](TerminalKind kind, const QString& text) {
            lines.push_back({kind, text});
        });
    }
    PtyPeer peer;
    WelderLink link;
    ServiceLink service{link};
    std::vector<TerminalRecord> lines;
};

// Writes the pieces one after the other, each after its pause, as a slow line delivers them;
// for a scripted welder's answer (it then sends nothing more itself).
inline std::string inPieces(const PtyPeer& peer, std::initializer_list<std::pair<int, std::string>> pieces) {
    for (const auto& [pauseMs, bytes] : pieces) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        peer.write(bytes);
    }
    return {};
}

} // namespace fdx::test
