#pragma once
#include <string>

namespace fdx::sim {

// A position stored with a weld: from the welder's receiver, or typed in by the operator.
struct GpsFix {
    bool fromReceiver = true;
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    int satellites = 0;   // 0-9
    int hdopTenths = 0;   // 1.2 is 12
    int settings = 0;     // minimum satellites (bits 0-2), precision class (3-4), averaging (5), warning (6)
    int waitSeconds = 0;  // 0x000-0xFFF; its last two hex digits double as the receiver status
};

// The 26 characters the welder packs into Traceability 3.
std::string packedGpsText(const GpsFix& fix);

} // namespace fdx::sim
