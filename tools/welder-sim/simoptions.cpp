/*
 * Turns the simulator's command line into SimOptions and provides its usage text. Defaults are set
 * first; then each argument is either a flag or an option found in a table of setters, each of
 * which checks its value and stores it, with the value taken after "=" or from the next argument.
 * Any bad value, unknown option or missing value throws UsageError with a message that names the
 * option. Once all arguments are read, checks on option pairs reject combinations that do not fit
 * together.
 */
#include "simoptions.h"

#include "core/files/datsignature.h"
#include "core/link/linkkey.h"

#include <charconv>
#include <functional>
#include <map>

namespace fdx::sim {
namespace {
// Highest weld or slot number the fault and memory options take; also the limit on stored plus
// erased welds.
constexpr int kMemorySlots = 4000;

// from_chars on an unsigned type takes digits only, so a sign, a space or a trailing character
// fails: "12x" stops at "x" and "-1" or "+1" is refused. A value too large for unsigned long long
// sets result_out_of_range and is refused too. The empty check keeps an empty value from passing
// as zero.
unsigned long long number(const std::string& option, std::string_view text, unsigned long long lo,
                          unsigned long long hi) {
    unsigned long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        throw UsageError(option + " takes a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + std::string(text) + "'");
    return value;
}

int smallNumber(const std::string& option, std::string_view text, int lo, int hi) {
    // The value comes back within lo to hi, so it fits in an int as long as both bounds do.
    return static_cast<int>(
        number(option, text, static_cast<unsigned long long>(lo), static_cast<unsigned long long>(hi)));
}

// Texts the welder sends inside a reply line: printable, no line end.
std::string lineText(const std::string& option, std::string_view text, std::size_t longest) {
    // The length is counted in bytes; bytes from 0x80 pass the control check, since the comparison
    // is unsigned, so a UTF-8 text of 24 characters may still be too long.
    if (text.size() > longest)
        throw UsageError(option + " takes at most " + std::to_string(longest) + " characters");
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            throw UsageError(option + " must not contain control characters");
    return std::string(text);
}

// Milliseconds with up to three decimals ("0.3", "5"), as microseconds.
std::chrono::microseconds milliseconds(const std::string& option, std::string_view text, int hi) {
    // The fraction is scaled to microseconds by its digit count: "0.3" gives 0 ms and 3 times 100
    // = 300 µs, "2.05" gives 2050 µs and "5" gives 5000 µs. ".5" fails because the whole part is
    // empty, and "1." fails because a point needs at least one decimal.
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (fraction.size() > 3 || (point != std::string_view::npos && fraction.empty()))
        throw UsageError(option + " takes milliseconds from 0 to " + std::to_string(hi) +
                         " with at most three decimals, not '" + std::string(text) + "'");
    const auto ms = number(option, whole, 0, static_cast<unsigned long long>(hi));
    unsigned long long micros = 0;
    if (!fraction.empty()) micros = number(option, fraction, 0, 999);
    for (std::size_t k = fraction.size(); k < 3; ++k)
        micros *= 10;
    // The whole part may reach hi only with no fraction: for hi 999, "999.000" is taken, "999.1"
    // is refused.
    if (ms == static_cast<unsigned long long>(hi) && micros > 0)
        throw UsageError(option + " takes at most " + std::to_string(hi) + " ms");
    return std::chrono::microseconds(ms * 1000 + micros);
}

std::set<int> numberList(const std::string& option, std::string_view text) {
    std::set<int> numbers;
    while (true) {
        const auto comma = text.find(',');
        // Each comma-separated part must be a number from 1 to kMemorySlots, so an empty part
        // ("3,,5" or a trailing comma) fails; repeated numbers collapse in the set.
        numbers.insert(smallNumber(option, text.substr(0, comma), 1, kMemorySlots));
        if (comma == std::string_view::npos) return numbers;
        text.remove_prefix(comma + 1);
    }
}

// The value must match a key exactly, case included; the error lists the names in the map's sorted
// order, "115200|19200" for the rate.
template <typename T>
T choice(const std::string& option, std::string_view text, const std::map<std::string_view, T>& choices) {
    if (const auto it = choices.find(text); it != choices.end()) return it->second;
    std::string names;
    for (const auto& [name, value] : choices)
        names += (names.empty() ? "" : "|") + std::string(name);
    throw UsageError(option + " takes " + names + ", not '" + std::string(text) + "'");
}
} // namespace

SimOptions parseSimOptions(std::span<char* const> arguments) {
    SimOptions options;
    options.identity.type = "ZDX-400 GPS";
    options.identity.serialNumber = "KX24-0417";
    options.identity.owner = "KORVEX Demo";
    // The link key and report-file signature start as the program's built-in ones and are replaced
    // only by their options.
    options.linkKey = kDefaultLinkKey;
    options.datSignature = kDefaultDatSignature;
    // The signature always has a value, so only this flag tells whether --dat-signature was given,
    // for the check after the loop.
    bool datSignatureGiven = false;

    using Setter = std::function<void(const std::string& option, std::string_view value)>;
    // Each setter checks its text and writes into options through the reference capture; a later
    // occurrence of the same option overwrites an earlier one.
    const std::map<std::string, Setter> valued = {
        {"--baud",
         [&](const std::string& o, std::string_view v) {
             options.baud = choice<int>(o, v, {{"19200", 19200}, {"115200", 115200}});
         }},
        {"--latency",
         [&](const std::string& o, std::string_view v) {
             options.latency = std::chrono::milliseconds(smallNumber(o, v, 0, 60000));
         }},
        {"--kind",
         [&](const std::string& o, std::string_view v) {
             options.identity.kind = choice<UnitKind>(o, v,
                                                      {{"old", UnitKind::Old},
                                                       {"vc", UnitKind::MemoryVC},
                                                       {"vd", UnitKind::MemoryVD},
                                                       {"arm", UnitKind::Arm}});
         }},
        {"--handshake-info",
         [&](const std::string& o, std::string_view v) {
             options.identity.handshakeInfo = choice<HandshakeInfo>(o, v,
                                                                    {{"none", HandshakeInfo::None},
                                                                     {"full", HandshakeInfo::Full},
                                                                     {"no-owner", HandshakeInfo::NoOwner}});
         }},
        {"--type",
         [&](const std::string& o, std::string_view v) { options.identity.type = lineText(o, v, 24); }},
        {"--serial", [&](const std::string& o,
                         std::string_view v) { options.identity.serialNumber = lineText(o, v, 24); }},
        {"--owner",
         [&](const std::string& o, std::string_view v) { options.identity.owner = lineText(o, v, 24); }},
        {"--config-word",
         [&](const std::string& o, std::string_view v) {
             // Any 32-bit value is taken, stored as unsigned long.
             options.identity.configWord = static_cast<unsigned long>(number(o, v, 0, 0xFFFFFFFFULL));
         }},
        {"--language",
         [&](const std::string& o, std::string_view v) {
             options.identity.language = choice<ReportLanguage>(
                 o, v, {{"pl", ReportLanguage::Polish}, {"en", ReportLanguage::English}});
         }},
        {"--welds",
         [&](const std::string& o, std::string_view v) { options.welds = smallNumber(o, v, 0, 3999); }},
        {"--erased", [&](const std::string& o,
                         std::string_view v) { options.erased = smallNumber(o, v, 0, kMemorySlots); }},
        {"--seed", [&](const std::string& o, std::string_view v) { options.seed = number(o, v, 0, ~0ULL); }},
        {"--crc-error-at",
         [&](const std::string& o, std::string_view v) { options.faults.faultyRecords = numberList(o, v); }},
        {"--silent-after",
         [&](const std::string& o, std::string_view v) {
             options.faults.silentAfter = smallNumber(o, v, 0, kMemorySlots);
         }},
        {"--hangup-after",
         [&](const std::string& o, std::string_view v) {
             options.faults.hangUpAfter = smallNumber(o, v, 0, kMemorySlots);
         }},
        {"--count-reply",
         [&](const std::string& o, std::string_view v) { options.faults.countReply = lineText(o, v, 64); }},
        {"--sample-pieces",
         [&](const std::string& o, std::string_view v) {
             // A sample block is sent in 1 to kSampleBlockSize pieces, so no piece is empty.
             options.samples.pieces = smallNumber(o, v, 1, static_cast<int>(kSampleBlockSize));
         }},
        {"--sample-gap",
         [&](const std::string& o, std::string_view v) {
             options.samples.gap = std::chrono::milliseconds(smallNumber(o, v, 0, 999));
         }},
        {"--sample-trailer-gap",
         [&](const std::string& o, std::string_view v) {
             // The trailer gap alone takes decimals: milliseconds() gives microseconds, so "0.3"
             // is a 300 µs gap.
             options.samples.trailerGap = milliseconds(o, v, 999);
         }},
        {"--late-at",
         [&](const std::string& o, std::string_view v) {
             options.faults.lateAt = smallNumber(o, v, 1, kMemorySlots);
         }},
        {"--late-ms",
         [&](const std::string& o, std::string_view v) {
             // The delay starts at 1 ms, which the pairing check after the loop relies on to tell
             // whether --late-ms was given.
             options.faults.lateBy = std::chrono::milliseconds(smallNumber(o, v, 1, 60000));
         }},
        {"--unconfirmed-entry",
         [&](const std::string& o, std::string_view v) {
             options.faults.unconfirmedEntry = smallNumber(o, v, 1, 5);
         }},
        {"--unanswered",
         [&](const std::string&, std::string_view v) { options.faults.unanswered = std::string(v); }},
        {"--unacknowledged-voice-page",
         [&](const std::string& o, std::string_view v) {
             options.faults.unacknowledgedVoicePage = smallNumber(o, v, 1, 0xFFFF);
         }},
        {"--link-key",
         [&](const std::string& o, std::string_view v) {
             // The key must be exactly kLinkKeyLength characters from "!" to "~": a space is
             // refused here, while the signature below allows it.
             if (v.size() != static_cast<std::size_t>(kLinkKeyLength))
                 throw UsageError(o + " takes exactly " + std::to_string(kLinkKeyLength) + " characters");
             for (char c : v)
                 if (c <= ' ' || c >= 0x7F) throw UsageError(o + " takes printable characters only");
             options.linkKey = std::string(v);
         }},
        {"--link",
         [&](const std::string& o, std::string_view v) {
             // An empty value, such as from "--link=", is refused rather than taken as a path.
             if (v.empty()) throw UsageError(o + " needs a path");
             options.linkPath = std::string(v);
         }},
        {"--flash-drive",
         [&](const std::string& o, std::string_view v) {
             if (v.empty()) throw UsageError(o + " needs a folder");
             options.flashDrive = std::string(v);
         }},
        {"--dat-signature",
         [&](const std::string& o, std::string_view v) {
             if (v.size() != static_cast<std::size_t>(kDatSignatureLength))
                 throw UsageError(o + " takes exactly " + std::to_string(kDatSignatureLength) +
                                  " characters");
             for (char c : v)
                 if (c < ' ' || c >= 0x7F) throw UsageError(o + " takes printable ASCII characters only");
             options.datSignature = std::string(v);
             // Noted so that a signature given without --flash-drive is refused after the loop.
             datSignatureGiven = true;
         }},
    };

    // arguments[0] is the program's own name and is skipped.
    for (std::size_t k = 1; k < arguments.size(); ++k) {
        std::string option = arguments[k];
        // Flags take no value: "--verbose=1" is not matched here, falls through to the table
        // lookup and is refused as unknown.
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--erase-fails") {
            options.faults.eraseFails = true;
            continue;
        }
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (option == "--log-frames") {
            options.logFrames = true;
            continue;
        }
        if (option == "--flash-drive-old-identification") {
            options.olderIdentification = true;
            continue;
        }
        std::optional<std::string> value;
        // "--baud=19200" splits at the first "=" into the option and its value; the value may be
        // empty.
        if (const auto equals = option.find('='); equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        const auto setter = valued.find(option);
        if (setter == valued.end()) throw UsageError("unknown option '" + option + "'");
        // With no "=", the next argument is the value even when it starts with "--": "--link
        // --verbose" makes "--verbose" the link path.
        if (!value) {
            if (k + 1 >= arguments.size()) throw UsageError(option + " needs a value");
            value = arguments[++k];
        }
        setter->second(option, *value);
    }
    // Both fault options or neither: lateAt has a value only after --late-at, and lateBy is above
    // zero only after --late-ms, whose setter refuses 0.
    if (options.faults.lateAt.has_value() != (options.faults.lateBy.count() > 0))
        throw UsageError("--late-at and --late-ms go together");
    // The signature and the older identification only shape the flash-drive files, so without
    // --flash-drive they are refused.
    if ((datSignatureGiven || options.olderIdentification) && !options.flashDrive)
        throw UsageError("--dat-signature and --flash-drive-old-identification go with --flash-drive");
    // For example, --welds 3999 with --erased 2 makes 4001 slots and is refused.
    if (options.welds + options.erased > kMemorySlots)
        throw UsageError("--welds and --erased together fill at most " + std::to_string(kMemorySlots) +
                         " slots");
    return options;
}

std::string simUsage() {
    // Several defaults this text states, such as 50 welds, seed 1, configuration word 2 and kind
    // vc, are not set in this file, so the text must follow whatever SimOptions starts with.
    return R"(Usage: welder-sim [OPTION]...
A welder on a pseudo-terminal. Prints the device path as its first line, then answers the
program's link frames as a welder does, paced at 10 bits per byte at the chosen baud rate.
It answers only while the port is set to that rate. SIGTERM, SIGINT or SIGHUP end it; on the
way out it writes "welder-sim: sent N bytes, received M bytes" to standard error.

Line:
  --baud 19200|115200      line rate (default 115200)
  --latency MS             extra delay before each answer, in milliseconds (default 0)
  --link PATH              also make a symbolic link PATH to the device (removed on exit)
  --link-key KEY           the 17-character key that enciphers link frames (default: the
                           program's built-in key)

Welder:
  --kind old|vc|vd|arm     old unit (ZGRZ) or new unit (AGRE) with memory mark VC (4000 welds),
                           VD (499 welds) or the ARM controller mark (default vc)
  --handshake-info none|full|no-owner
                           what the TZA answer adds: nothing, "T:type S:serial O:owner", or
                           T: and S: without O: (default none)
  --type TEXT              welder type, the TZB answer (default "ZDX-400 GPS")
  --serial TEXT            serial number, the TZ4 answer (default "KX24-0417")
  --owner TEXT             owner shown after O: (default "KORVEX Demo")
  --config-word N          configuration word, the TZVZR answer; bit 1 (value 2) means the
                           welder reads traceability codes (default 2)
  --language pl|en         language of the TZC1/TZC2 reports and of the texts in the weld
                           table of --flash-drive (default pl)

Service panel: the welder keeps what the configuration commands write and answers their
reads: operator names, weld locations, reference numbers (TZS/TZ1/TZ2, read with
TZVA/TZVR/TZVQ as one line of 20-character fields with ";" between them; at first
"OPERATOR 1".., "LOKALIZACJA 1".., "REF-1"..), the owner lines (TZVLW, not answered, and
TZVMW; TZVLR, TZVMR; at first the --owner text and an empty line), the inventory number
(TZVNW, TZVNR; at first "INV-0001"), the configuration word (TZVZW: bits 0-7, and 8-15
unless position 6 holds the template's "X"), the menu language (TZV5 0x05, not answered)
and the clock (TZU, answered "YYYY-MM-DD hh:mm:ss", or "ER" for a date that is none).
Each write is noted on standard error.

Memory:
  --welds N                stored welds, 0 to 3999 (default 50)
  --erased M               erased welds kept after the stored ones, read only by TZ6
                           (default 0); after TZERASE all N + M slots are erased welds
  --seed N                 seed of the generated welds; the same seed gives the same welds
                           and samples (default 1)
  --sample-pieces K        send each 258-byte sample block in K pieces (default 1)
  --sample-gap MS          pause between the pieces, 0 to 999 ms (default 0)
  --sample-trailer-gap MS  send CR LF after each sample block, this long after it (0 to 999 ms,
                           decimals allowed: 0.3); without it the block has no trailer

Faults:
  --crc-error-at N,...     these welds (TZ3) and slots (TZ6) answer CRCERROR0
  --silent-after N         asked for a weld or slot beyond N, the welder stops answering
                           anything for the rest of the run
  --hangup-after N         asked for a weld or slot beyond N, the welder closes the line and
                           the simulator ends
  --count-reply TEXT       what TZF answers instead of the number of stored welds
  --erase-fails            TZERASE answers ER CR LF and erases nothing
  --late-at N --late-ms MS the first request for weld N (TZ3) is answered MS milliseconds late
                           (1 to 60000); later requests for it are answered at once
  --unconfirmed-entry N    entry N (1 to 5) of every operator, location or reference list
                           write (TZS, TZ1, TZ2) is lost: neither kept nor answered
  --unanswered TEXT        the identity, diagnostics, keypad and controller test
                           commands whose frame body starts with TEXT (e.g. VXE,
                           V9R, I, J) are not answered
  --unacknowledged-voice-page N
                           the 528 bytes of voice page N (after its V5 0x08 frame) are taken
                           but not answered with OK

Flash drive:
  --flash-drive DIR        write the stored welds to DIR as the welder writes its flash drive,
                           then end without opening the line: TYPE.dat, the report file
                           enciphered with --link-key, and TYPE.xls, the weld table with the
                           coded fields as texts in the --language; prints the two paths
  --dat-signature TEXT     the 13 characters the report file starts with (default: the
                           program's built-in signature)
  --flash-drive-old-identification
                           write the report file's welder line as older welders do:
                           "QV 3000 MAX Numer seryjny: 0123" for type QV3000MAX, serial 0123

Other:
  --verbose                log every command to standard error
  --log-frames             log the deciphered body of every frame received, as
                           "welder-sim: frame " and 48 hexadecimal digits; the bytes of a
                           voice page are always logged as "welder-sim: raw page N 528 bytes "
                           and their hexadecimal digits, the unframed "$" test commands of the
                           display test board whole, as "welder-sim: raw " and their bytes in
                           hexadecimal
  --help                   show this text

Frames with a wrong CRC, unknown commands and frames sent at another rate are ignored and
noted on standard error.
)";
}

} // namespace fdx::sim
