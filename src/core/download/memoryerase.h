#pragma once
#include "core/link/linkchannel.h"

namespace fdx {

enum class EraseOutcome {
    Erased, // the welder answered O, K, CR, LF
    Failed, // four bytes or more of anything else
    Silent, // fewer than four bytes within 600 ms: no message
    PortLost,
};

// "Wyczyść pamięć zgrzewarki" after the user's Yes: drains stale input (at most 600 ms), sends
// TZERASE, waits 600 ms and reads the four-byte answer.
EraseOutcome eraseWelderMemory(LinkChannel& channel);

} // namespace fdx
