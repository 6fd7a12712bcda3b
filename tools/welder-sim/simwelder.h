#pragma once
#include "linkcommand.h"
#include "servicebench.h"
#include "serviceconfig.h"
#include "simreply.h"
#include "weldreports.h"
#include "weldrow.h"

#include <chrono>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace fdx::sim {

// The memory marks the program reads from bytes 4 and 5 of the handshake answer.
enum class UnitKind {
    Old,      // ZGRZ
    MemoryVC, // AGRE, V C: 4000 welds
    MemoryVD, // AGRE, V D: 499 welds
    Arm,      // AGRE, V A: ARM controller
};

// What the handshake answer carries besides the kind of unit.
enum class HandshakeInfo { None, Full, NoOwner };

struct WelderIdentity {
    UnitKind kind = UnitKind::MemoryVC;
    HandshakeInfo handshakeInfo = HandshakeInfo::None;
    std::string type;
    std::string serialNumber;
    std::string owner;
    unsigned long configWord = 2;
    ReportLanguage language = ReportLanguage::Polish;
    bool traceability() const { return (configWord & 2) != 0; }
};

// Faults the welder shows on request.
struct FaultPlan {
    std::set<int> faultyRecords;           // these welds and slots answer CRCERROR0
    std::optional<int> silentAfter;        // asked for a later weld, the welder falls silent for good
    std::optional<int> hangUpAfter;        // asked for a later weld, the welder drops the line
    std::optional<std::string> countReply; // what TZF answers instead of the count
    bool eraseFails = false;
    std::optional<int> lateAt;                  // the first TZ3 for this weld is answered late
    std::chrono::milliseconds lateBy{0};        // by this much
    std::optional<int> unconfirmedEntry;        // a list write of this entry (from 1) is lost
    std::optional<std::string> unanswered;      // service commands whose body starts so are not answered
    std::optional<int> unacknowledgedVoicePage; // this voice page's bytes are taken but not acknowledged
};

// How the 258-byte sample block goes out: in one piece or in several with pauses between, and
// whether a CR LF follows it (some welders send one, a moment after the block).
struct SampleDelivery {
    int pieces = 1;
    std::chrono::milliseconds gap{0};
    std::optional<std::chrono::microseconds> trailerGap;
};

// The welder's weld memory: slots 1 to N hold the stored welds; erased welds stay in their
// slots (and in those after the stored ones) where only the recovery command reads them.
class WeldMemory {
  public:
    WeldMemory(std::vector<StoredWeld> slots, int storedCount);

    int storedCount() const { return storedCount_; }
    std::span<const StoredWeld> storedWelds() const;
    // Slot n (1-based) as the download sees it: nullptr when n is not a stored weld.
    const StoredWeld* stored(int n) const;
    // Slot n as the recovery sees it, erased welds included.
    const StoredWeld* slot(int n) const;
    void erase() { storedCount_ = 0; }

  private:
    std::vector<StoredWeld> slots_;
    int storedCount_;
};

// The welder's side of the device contract: one answer per command.
class SimWelder {
  public:
    SimWelder(WelderIdentity identity, WeldMemory memory, FaultPlan faults, SampleDelivery samples);

    Reply answer(const Command& command);
    // The bytes of a raw block an answer asked for (a voice page).
    Reply takeRawBlock(const std::string& block);

  private:
    std::string handshake() const;
    Reply weldRow(int n);
    Reply memorySlot(int n) const;
    Reply samples(int n) const;
    Reply report(CommandKind kind) const;
    Reply erase();
    // The service panel's configuration commands.
    Reply service(const Command& command);

    WelderIdentity identity_;
    WeldMemory memory_;
    FaultPlan faults_;
    SampleDelivery delivery_;
    ServiceConfig config_;
    ServiceBench bench_;
    bool silent_ = false;
    bool lateAnswered_ = false;
};

} // namespace fdx::sim
