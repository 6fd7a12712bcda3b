#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fdx {

enum class WelderKind { None, OldUnit, NewUnit };

// The welder link's state, owned by the main window: set by the search, read by the downloads,
// the reports and the service panel. Texts are the welder's own Windows-1250 bytes.
struct WelderConnection {
    bool connected = false;
    // A new unit: downloads and the download tool bar are offered.
    bool fullFeature = false;
    WelderKind kind = WelderKind::None;
    std::string typeText;
    std::string serialText;
    // A new unit that named its type and serial in its answer to TZA (else TZB and TZ4 told them).
    bool identityInHandshake = false;
    // Weld slots, 4000 or 499; reported by new units only.
    int memoryCapacity = 0;
    bool armController = false;
    // The serial device the welder answered on (empty for the USB link) and its baud rate.
    std::string portName;
    int baudRate = 0;
};

// What the answer to TZA tells. Fewer than 6 bytes count as no answer.
struct IdentificationAnswer {
    WelderKind kind = WelderKind::None;
    int memoryCapacity = 0;
    bool armController = false;
    // A new unit that put "T:" type "S:" serial "O:" into the answer itself.
    bool hasIdentity = false;
    std::string typeText;
    std::string serialText;
};

inline constexpr std::size_t kMinIdentificationAnswer = 6;
inline constexpr int kLargeMemory = 4000;
inline constexpr int kSmallMemory = 499;

IdentificationAnswer parseIdentificationAnswer(std::span<const std::uint8_t> answer);

const char* welderKindName(WelderKind kind);

} // namespace fdx
