#pragma once
#include "core/link/linkchannel.h"

namespace fdx {

// The welder configuration word (its feature bits), as the last TZVZR left it. The main window
// owns it; the report, print and service parts read it.
struct ConfigurationWord {
    long long value = 0;
    // The welder records traceability codes (the full text report then shows them).
    bool traceability() const { return (value & 2) != 0; }
    // 1 when the last attempt to read the word failed, 0 when it succeeded.
    int unread = 0;
};

// Reads the configuration word: drains stale input (blocks of 300 bytes, at most 600 ms), sends
// TZVZR and reads a reply line. No reply, a reply that is not a number or any error sets the
// unread flag and keeps the old value. Raises nothing. The caller holds a welder job, which
// keeps the status monitor still.
void readConfigurationWord(LinkChannel& channel, ConfigurationWord& word);

} // namespace fdx
