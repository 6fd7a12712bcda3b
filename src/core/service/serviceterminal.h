#pragma once
#include "core/link/linkframe.h"

#include <QString>
#include <functional>
#include <string_view>
#include <vector>

namespace fdx {

// The kinds of line the service panel writes to its terminal.
enum class TerminalKind {
    Sent,        // aqua, "[TX]: "
    Received,    // white, "[RX]: "
    Information, // lime, no prefix
    Error,       // red, no prefix
};

// The prefix the terminal shows before a line of this kind.
std::string_view terminalPrefix(TerminalKind kind);
// The line as the terminal shows it: prefix and text.
QString terminalText(TerminalKind kind, const QString& text);
// The line's colour as a colour name ("aqua", "white", "lime", "red").
const char* terminalColourName(TerminalKind kind);

// Where the service exchanges write their terminal lines. The window shows them; the
// command-line tool and the tests may keep or drop them. Texts the welder sent arrive here
// already turned from Windows-1250 into QString.
class TerminalLog {
  public:
    using Sink = std::function<void(TerminalKind kind, const QString& text)>;

    void setSink(Sink sink) { sink_ = std::move(sink); }

    void sent(const QString& text) { line(TerminalKind::Sent, text); }
    // Welder bytes, as 8-bit Windows-1250 text.
    void received(std::string_view bytes);
    void information(const QString& text) { line(TerminalKind::Information, text); }
    void error(const QString& text) { line(TerminalKind::Error, text); }
    void line(TerminalKind kind, const QString& text) {
        if (sink_) sink_(kind, text);
    }

  private:
    Sink sink_;
};

// The frame dump of "Show Command": one line per frame byte, e.g. "| 2|:'V'[086][0x56] " for a
// letter or digit and "|28|:   [013][0x0D] " for anything else.
std::vector<QString> frameDumpLines(const LinkFrame& frame);

} // namespace fdx
