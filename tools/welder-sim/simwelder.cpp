/*
 * Turns each parsed Command into the Reply the welder would give. For weld rows, samples and
 * memory slots, the fault plan's hang-up and silence limits are checked first. The command's kind
 * then picks a handler that reads the identity, the weld memory, the service configuration or the
 * service bench. Two flags carry state between calls: silent_, which once set leaves every later
 * command unanswered, and lateAnswered_, so the late answer happens only once. Erasing and the
 * service writes change memory_, config_ and identity_.configWord, and later answers see those
 * changes. Raw bytes that follow a voice page command arrive through takeRawBlock and go to the
 * bench.
 */
#include "simwelder.h"

#include <algorithm>

namespace fdx::sim {
namespace {
constexpr const char* kLineEnd = "\r\n";
// Answered in place of a weld row or slot that does not exist or that the fault plan lists as
// faulty.
constexpr const char* kFaultyRecord = "CRCERROR0";

Reply line(std::string text) {
    return replyLine(std::move(text));
}

// Only these kinds carry a weld or slot number that the silentAfter and hangUpAfter limits are
// compared with.
bool numbered(CommandKind kind) {
    return kind == CommandKind::WeldRow || kind == CommandKind::Samples || kind == CommandKind::MemorySlot;
}
} // namespace

// The count is clamped to 0..slots.size(): a count of 60 with 50 slots becomes 50, and -3 becomes
// 0. This keeps stored() and storedWelds() inside the vector.
WeldMemory::WeldMemory(std::vector<StoredWeld> slots, int storedCount)
    : slots_(std::move(slots)), storedCount_(std::clamp(storedCount, 0, static_cast<int>(slots_.size()))) {}

std::span<const StoredWeld> WeldMemory::storedWelds() const {
    return std::span<const StoredWeld>(slots_).first(static_cast<std::size_t>(storedCount_));
}

// Numbers are 1-based, so weld n lives at index n - 1; 0, negatives and numbers past the stored
// count give nullptr.
const StoredWeld* WeldMemory::stored(int n) const {
    return n >= 1 && n <= storedCount_ ? &slots_[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Bounded by the slot vector, not by the stored count, so after erase() sets the count to 0,
// slot(1) still returns the first weld.
const StoredWeld* WeldMemory::slot(int n) const {
    return n >= 1 && n <= static_cast<int>(slots_.size()) ? &slots_[static_cast<std::size_t>(n - 1)]
                                                          : nullptr;
}

// config_ is built from identity_.owner after identity_ has taken the moved identity. This works
// only because identity_ is declared before config_ in the class.
SimWelder::SimWelder(WelderIdentity identity, WeldMemory memory, FaultPlan faults, SampleDelivery samples)
    : identity_(std::move(identity)), memory_(std::move(memory)), faults_(std::move(faults)),
      delivery_(samples), config_(identity_.owner) {}

Reply SimWelder::answer(const Command& command) {
    // Silence is permanent for this object: no pieces are sent, and only the note reaches the log.
    if (silent_) {
        Reply reply;
        reply.note = commandName(command) + " not answered: the welder has fallen silent";
        return reply;
    }
    // The hang-up limit is tested before the silence limit. With hangUpAfter 10 and silentAfter 5,
    // weld 12 drops the line, while weld 7 makes the welder fall silent.
    if (numbered(command.kind)) {
        if (faults_.hangUpAfter && command.number > *faults_.hangUpAfter) {
            Reply reply;
            reply.hangUp = true;
            reply.note = commandName(command) + ": hanging up the line";
            return reply;
        }
        if (faults_.silentAfter && command.number > *faults_.silentAfter) {
            silent_ = true;
            Reply reply;
            reply.note = commandName(command) + ": the welder falls silent";
            return reply;
        }
    }
    switch (command.kind) {
    case CommandKind::Handshake:
        return line(handshake());
    case CommandKind::WelderType:
        return line(identity_.type);
    case CommandKind::SerialNumber:
        return line(identity_.serialNumber);
    case CommandKind::WeldCount:
        // A planned countReply replaces the real count word for word, so the program can be shown
        // a malformed or wrong count.
        return line(faults_.countReply ? *faults_.countReply : std::to_string(memory_.storedCount()));
    case CommandKind::ConfigWord:
        return line(std::to_string(identity_.configWord));
    case CommandKind::WeldRow:
        return weldRow(command.number);
    case CommandKind::Samples:
        return samples(command.number);
    case CommandKind::FullReport:
    case CommandKind::SimplifiedReport:
        return report(command.kind);
    case CommandKind::Erase:
        return erase();
    case CommandKind::MemorySlot:
        return memorySlot(command.number);
    case CommandKind::ListWrite:
    case CommandKind::ListRead:
    case CommandKind::OwnerLineWrite:
    case CommandKind::OwnerLineRead:
    case CommandKind::InventoryWrite:
    case CommandKind::InventoryRead:
    case CommandKind::ConfigWordWrite:
    case CommandKind::SetLanguage:
    case CommandKind::SetClock:
        return service(command);
    case CommandKind::ServiceTest:
        // Bodies that start with the planned prefix get an empty reply; all other service tests go
        // to the bench with the welder's type and serial number.
        if (faults_.unanswered && command.body.starts_with(*faults_.unanswered)) {
            Reply reply;
            reply.note = commandName(command) + ": not answered as asked";
            return reply;
        }
        return bench_.answer(command.body, identity_.type, identity_.serialNumber);
    }
    // Reached only for a kind outside the listed cases; an empty reply puts nothing on the line.
    return {};
}

Reply SimWelder::takeRawBlock(const std::string& block) {
    // The page is acknowledged unless the bench's current page number equals the planned one. With
    // no plan set, the empty optional never compares equal, so every page is acknowledged.
    return bench_.voicePage(block, faults_.unacknowledgedVoicePage != bench_.voicePageNumber());
}

Reply SimWelder::service(const Command& command) {
    const std::string name = commandName(command);
    const auto noted = [&](Reply reply, std::string note) {
        reply.note = name + ": " + std::move(note);
        return reply;
    };
    switch (command.kind) {
    case CommandKind::ListWrite:
        // Entry numbers in commands count from 0 and the plan counts from 1. With unconfirmedEntry
        // 3, the write with number 2 is neither stored nor answered.
        if (faults_.unconfirmedEntry == command.number + 1)
            return noted(Reply{}, "lost as asked: not kept, not confirmed");
        // An entry the configuration rejects gets no answer at all, not an error line.
        if (!config_.writeEntry(command)) return noted(Reply{}, "no such entry, ignored");
        return noted(line("OK"), "\"" + config_.entry(command.list, command.number) + "\"");
    case CommandKind::ListRead:
        return line(config_.listLine(command.list));
    case CommandKind::OwnerLineWrite:
        config_.writeOwnerLine(command);
        // Line 1 is not answered: the program sends line 2 after a pause and takes its answer.
        return noted(command.number == 0 ? Reply{} : line("OK"),
                     "\"" + config_.ownerLine(command.number) + "\"");
    case CommandKind::OwnerLineRead:
        return line(config_.ownerLine(command.number));
    case CommandKind::InventoryWrite:
        config_.writeInventory(command);
        return noted(line("OK"), "\"" + config_.inventory() + "\"");
    case CommandKind::InventoryRead:
        return line(config_.inventory());
    case CommandKind::ConfigWordWrite: {
        // The welder reads position 6 as bits 8-15 unless it still holds the template's filler.
        constexpr std::size_t kLow = 3;
        constexpr std::size_t kHigh = 4;
        // at() throws std::out_of_range when the body is shorter than five bytes.
        const auto low = static_cast<unsigned char>(command.body.at(kLow));
        const auto high = static_cast<unsigned char>(command.body.at(kHigh));
        // Bits above 15 are kept. Starting from word 2, with byte 3 being '5' (53) and byte 4
        // being 'X', the new word is 53. Any other byte 4 also replaces bits 8-15.
        unsigned long word = (identity_.configWord & ~0xFFUL) | low;
        if (high != 'X') word = (word & ~0xFF00UL) | (static_cast<unsigned long>(high) << 8);
        identity_.configWord = word;
        return noted(line("OK"), "configuration word " + std::to_string(word));
    }
    case CommandKind::SetLanguage:
        config_.setLanguage(command.number);
        return noted(Reply{}, "menu language " + std::to_string(command.number));
    case CommandKind::SetClock:
        // On success the reply echoes the clock text that setClock returned; unparsable input gets
        // ER.
        if (const auto clock = config_.setClock(command))
            return noted(line(*clock), "clock set to " + *clock);
        return noted(line("ER"), "not a date and time");
    default:
        return {};
    }
}

// Old units answer a fixed word with no extra information. Every other unit picks its prefix by
// kind, then adds " T:type S:serial" for Full and NoOwner, and " O:owner" only for Full.
std::string SimWelder::handshake() const {
    switch (identity_.kind) {
    case UnitKind::Old:
        return "ZGRZOK";
    case UnitKind::MemoryVC:
    case UnitKind::MemoryVD:
    case UnitKind::Arm:
        break;
    }
    std::string text = identity_.kind == UnitKind::MemoryVC   ? "AGREVC"
                       : identity_.kind == UnitKind::MemoryVD ? "AGREVD"
                                                              : "AGREVA";
    if (identity_.handshakeInfo == HandshakeInfo::None) return text;
    text += " T:" + identity_.type + " S:" + identity_.serialNumber;
    if (identity_.handshakeInfo == HandshakeInfo::Full) text += " O:" + identity_.owner;
    return text;
}

Reply SimWelder::weldRow(int n) {
    // stored() limits downloads to the stored welds, so an erased or out-of-range number answers
    // the faulty record.
    const StoredWeld* weld = memory_.stored(n);
    Reply reply =
        line(weld == nullptr || faults_.faultyRecords.contains(n) ? kFaultyRecord : weld->row.text());
    // Only the first request for lateAt is delayed; a retry of the same weld is answered at once.
    // The delay sits on the first piece, so the line stays quiet for lateBy before the row.
    if (faults_.lateAt == n && !lateAnswered_) {
        lateAnswered_ = true;
        reply.pieces.front().delay = faults_.lateBy;
        reply.note = commandName(Command{CommandKind::WeldRow, n}) + " answered " +
                     std::to_string(faults_.lateBy.count()) + " ms late";
    }
    return reply;
}

Reply SimWelder::memorySlot(int n) const {
    // Uses slot(), so recovery reaches erased welds; the faulty-record plan applies to slot
    // numbers too.
    const StoredWeld* weld = memory_.slot(n);
    if (weld == nullptr || faults_.faultyRecords.contains(n)) return line(kFaultyRecord);
    return line(weld->row.text());
}

Reply SimWelder::samples(int n) const {
    // The block is fixed in size: a weld without samples answers zeros.
    const StoredWeld* weld = memory_.stored(n);
    const SampleBlock block = weld != nullptr ? weld->samples : SampleBlock{};
    const std::string bytes(block.begin(), block.end());
    Reply reply;
    // A pieces count of zero or less still sends one piece.
    const auto pieces = static_cast<std::size_t>(std::max(delivery_.pieces, 1));
    std::size_t at = 0;
    for (std::size_t k = 0; k < pieces; ++k) {
        // Each piece takes an equal share of what is left, so the remainder falls into the last
        // pieces. For 258 bytes in 4 pieces this gives 64, 64, 65 and 65. Only the first piece has
        // no gap before it.
        const std::size_t size = (bytes.size() - at) / (pieces - k);
        reply.pieces.push_back(
            {bytes.substr(at, size), k == 0 ? std::chrono::microseconds(0) : delivery_.gap});
        at += size;
    }
    // The trailing CR LF goes out separately, after its own quiet time.
    if (delivery_.trailerGap) reply.pieces.push_back({kLineEnd, *delivery_.trailerGap});
    return reply;
}

Reply SimWelder::report(CommandKind kind) const {
    const ReportHeading heading{identity_.type, identity_.serialNumber, identity_.language};
    Reply reply;
    // Marked as a report, so the transmit side can drop the rest of it when the next command
    // arrives.
    reply.report = true;
    // Whether the full report includes traceability follows bit 1 of the configuration word, which
    // a ConfigWordWrite can change.
    reply.pieces.push_back({kind == CommandKind::FullReport
                                ? fullReport(memory_.storedWelds(), heading, identity_.traceability())
                                : simplifiedReport(memory_.storedWelds(), heading)});
    return reply;
}

Reply SimWelder::erase() {
    // A failing erase answers ER and leaves the stored count unchanged.
    if (faults_.eraseFails) {
        Reply reply = line("ER");
        reply.note = "TZERASE: the erase fails as asked";
        return reply;
    }
    // Only the stored count goes to 0; the slots stay for the recovery command.
    memory_.erase();
    return line("OK");
}

} // namespace fdx::sim
