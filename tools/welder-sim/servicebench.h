#pragma once
#include "memorybench.h"
#include "simreply.h"

#include <array>
#include <string>

namespace fdx::sim {

// What the welder does with the service commands of identity, diagnostics and the keypad: it
// keeps what they set (model, serial number, edition, service dates, channel switches, PID
// values), answers each plausibly, and notes in the log what it understood. The channel read
// gives eight raw values that follow a slow curve, one step a read.
class ServiceBench {
  public:
    // type and serial: the welder's own, which "N" and "VH" change.
    Reply answer(const std::string& body, std::string& type, std::string& serial);
    // The 528 bytes of the voice page the last "V5" 0x08 announced; acknowledged unless told not to.
    Reply voicePage(const std::string& block, bool acknowledge);
    int voicePageNumber() const { return voicePage_; }

  private:
    Reply identity(const std::string& body, std::string& type, std::string& serial);
    Reply diagnostics(const std::string& body);
    Reply settings(const std::string& body);
    std::string channelLine();

    MemoryBench memory_;
    std::string edition_ = "STD";
    int reads_ = 0;
    std::array<bool, 8> switches_{true, true, true, true, true, true, true, true};
    std::string pidDigits_ = "010000200005";
    int pidDivisor_ = 5000;
    int pidAngle_ = 15;
    int voicePage_ = 0;
};

} // namespace fdx::sim
