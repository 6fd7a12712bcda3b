// fusiondesk-cli: the program's welder link and records without windows, for integrators,
// batch work and tests.
#include "cli.h"
#include "core/app/eventlog.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

using namespace fdx;

namespace {
// One subcommand: main matches the first command-line argument against name and calls run with the
// rest.
struct Command {
    const char* name;
    // Printed in the usage text and again after a UsageError. A '\n' inside it starts another form
    // of the same command, and printUsage puts each form on its own line.
    const char* synopsis;
    // Free text that printWrapped wraps at kHelpWidth. It breaks only at spaces, so the text
    // should hold no line breaks of its own.
    const char* summary;
    // Receives the arguments that follow the command name. Its return value is the process's exit
    // status, and anything it throws is turned into a status by the handlers in main.
    int (*run)(const std::vector<std::string>& args);
};

// The order of this table is the order of the help text. protocol is listed only when
// FDX_CLI_PROTOCOL is defined, the same macro under which main gets its application object from
// cli::protocolApplication.
constexpr Command kCommands[] = {
    {"ports", "ports [--settings FILE]", "list the serial ports the welder search tries, in its order",
     cli::runPorts},
    {"identify", "identify [--port PATH] [--settings FILE]",
     "search for a welder (one sweep at 19200, then 115200 baud) and print what it is", cli::runIdentify},
    {"download", "download [--port PATH] [--samples] [-o FILE] [--archive] [--settings FILE]",
     "identify the welder, download its welds (with --samples also their sample series) and write them as "
     "JSON, or as a report file when FILE ends in .dat; with --archive (or --archive=PATH|URL) also keep "
     "them in "
     "the weld archive",
     cli::runDownload},
    {"export", "export IN [--format FORMAT] [-o FILE] [--partial] [--settings FILE]",
     "read a report file (IN.dat) or a weld table file (IN.xls) and write its welds as JSON (the download's "
     "form), as tab-separated text, or the welds with a GPS position as a map for GIS programs",
     cli::runExport},
    {"report", "report IN --kind KIND [--lang LANG] -o FILE [--partial] [--settings FILE]",
     "read a weld file (IN.dat or IN.xls) and write a text report of its welds: KIND simplified, full or 80 "
     "(columns); "
     "LANG pl or en, for the 80-column report also cs or ro",
     cli::runReport},
    {"update-check", "update-check [--settings FILE]",
     "read the update manifest from the WeldnetHost setting's /ftp/Fusiondesk.xml, check it as the program "
     "does before fetching anything (signature, archive name, archive address) and print the published "
     "version, whether it is newer than this program's and the archive's address",
     cli::runUpdateCheck},
    {"verify-update", "verify-update MANIFEST ARCHIVE [--settings FILE]",
     "check a downloaded update as the program does: the manifest's Ed25519 signature of its version, "
     "archive name, size and digest under the UpdatePublicKey setting, its archive name and address, and the "
     "archive's size and SHA-256 digest",
     cli::runVerifyUpdate},
    {"make-release", "make-release PRIVATE_KEY.pem OUTDIR [--bin DIR] [--settings FILE] [FILE...]",
     "zip FusiondeskX and the other programs of DIR (by default this program's folder) and the FILEs into "
     "OUTDIR/FusiondeskX_2_4.zip with 7za, and write OUTDIR/Fusiondesk.xml for it, signed with the Ed25519 "
     "key; the archive's address is the WeldnetHost setting's /ftp/ folder",
     cli::runMakeRelease},
    {"config", "config read|write [FILE.json] [--port PATH] [-o FILE.json] [--settings FILE]",
     "identify the welder, then read its operator names, weld locations, reference numbers, owner lines "
     "and inventory number as JSON (read), or write those a JSON file names (write FILE.json)",
     cli::runConfig},
    {"provision",
     "provision [--model NAME] [--serial TEXT] [--mode std|max] [--calibrated DD.MM.YYYY] [--sold "
     "DD.MM.YYYY] "
     "[--first-weld DD.MM.YYYY] [--period MONTHS] [--zero-counters] [--port PATH] [--settings FILE]",
     "identify the welder, then give it its identity, only what the options name, in this order: the model "
     "name (N, NAME one of the model list: \"QV 90 STD\", \"QV 401 SE 800\", \"QV90MAX\" ...), the serial "
     "number (VH, at most 15 characters), the edition STD or MAX (VXE/VXP), the calibration date (VI), the "
     "sale and first-weld dates (VK; --first-weld needs --sold and is 00.00.0000 when not given), the "
     "calibration period in months 1 to 99 (V5 0x06, not answered) and zeroed weld counters (VJ); one line a "
     "step with the welder's answer",
     cli::runProvision},
    {"adc",
     "adc [--count N] [--interval-ms MS] [--channels 1,2,..] [--multipliers m1,..,m8] [-o FILE.csv] [--port "
     "PATH] [--settings FILE]",
     "identify the welder, then read its eight measuring channels N times (I; default 1, every MS ms, "
     "default 300) and write CSV: a header read,ch1_raw,ch1_volts,... for the chosen channels (default all), "
     "then a line a read with each channel's five characters as the welder sent them and volts = raw x "
     "multiplier with three decimals (multipliers as the panel's: 0, and 0.01 for channel 8; ERR when the "
     "raw value is no number)",
     cli::runAdc},
    {"key", "key KEY... [--port PATH] [--settings FILE]",
     "identify the welder, then press its front-panel keys, one keypad frame (V3) a KEY: 0 to 9, left, "
     "right, "
     "menu, ok, start, stop, exit, or a key code 0 to 255",
     cli::runKey},
    {"memory", "memory page N | weld-page W | weld W [--port PATH] [--settings FILE]",
     "identify the welder, then read from its memory and print the lines it sends: page N (J; an ARM "
     "controller takes 0 to 16777214, an AVR controller 0 to 255), the first page of weld W (J, page W x 16; "
     "ARM controllers only, W 0 to 65535) or the record of weld W (O, 0 to 9999); a page out of range or a "
     "weld page asked of an AVR controller exits with 2 and sends nothing",
     cli::runMemory},
    {"gps-sim",
     "gps-sim --port PATH --set cold|time|medium|good|date [--utc HHMMSS | --utc-now] [--lat ddmm.mmmmm --ns "
     "N|S --lon dddmm.mmmmm --ew E|W] [--seconds N]",
     "be the GPS receiver of a welder on the bench, as the service panel's GPS simulator: write the chosen "
     "sentence set (cold start, time and date only, medium or good signal, date only) to the port at 9600 "
     "baud once a second, the time (default 120000; --utc-now: the current UTC time each second) and the "
     "position (default 5213.79826 N 02100.72132 E) filled in, each filled sentence with its checksum, until "
     "N seconds have passed or SIGINT/SIGTERM ends it; the port is then closed. A value that is no time, "
     "latitude, longitude, hemisphere or set opens nothing (exit 2); a port that cannot be opened or a "
     "failed write ends the run with 3",
     cli::runGpsSim},
    {"voice", "voice --message N FILE.wav [--port PATH] [--settings FILE]",
     "check the WAV file's header (RIFF, WAVE, fmt, data), then identify the welder and upload the file's "
     "sound data as voice message N (1 to 780): 84 pages of 528 bytes from page 84N-83, each announced by a "
     "V5 0x08 frame and acknowledged with OK twice; shorter data is padded with silence (0x80 for 8-bit PCM, "
     "0 otherwise); a faulty header or longer data is refused (exit 2) with nothing sent; one line a page; "
     "a page not acknowledged ends the upload (exit 3)",
     cli::runVoice},
    {"archive",
     "archive import FILE... [--partial] [--archive PATH|URL] [--settings FILE]\n"
     "  archive query [FILTER] [--format F] [-o FILE] [--archive PATH|URL]\n"
     "  archive stats --by KEY [FILTER] [--format F] [-o FILE] [--archive PATH|URL]\n"
     "  archive password [--settings FILE]",
     "the weld archive (the ArchiveDatabase setting, or --archive): import keeps the welds of report files "
     "(.dat) and weld tables (.xls) and prints how many were new, already kept and in conflict; query writes "
     "the archived welds a filter takes as JSON, tsv, a .dat or .xls file the window opens or an .xlsx "
     "workbook; stats counts "
     "welds and faulty welds by day, week, month, operator, welder, error, fitting or temperature; password "
     "reads the archive server's password from standard input into the system keyring",
     cli::runArchive},
#ifdef FDX_CLI_PROTOCOL
    {"protocol", "protocol IN -o OUT [--landscape] [--lang LANG] [--partial] [--settings FILE]",
     "read a weld file (IN.dat or IN.xls) and write its welding protocol as PDF (OUT.pdf), or as a prepared "
     "protocol (OUT.fp3) the window's "
     "Open shows: the look from the settings (CompanyData, LogoFilename, ReportSubtitle, ShowSubtitle, "
     "ShowLineNumbering, ShowReportSummary, font sizes, ReportPageLandscape), --landscape for landscape "
     "pages; LANG pl or en. It has no map page: that needs the window's map view",
     cli::runProtocol},
#endif
};

// The whole width of a help line, indent included.
constexpr std::size_t kHelpWidth = 78;

// The text in lines of at most kHelpWidth columns, each indented, broken between words.
// Lines after the first start at later (a synopsis continues under its command's options).
void printWrapped(std::FILE* out, std::size_t indent, std::string_view text, std::size_t later) {
    std::string line;
    // flush prints the line after indent spaces (the %*s pads an empty string to that width). It
    // then switches indent to later, so only the first line of a text uses the first indent.
    const auto flush = [&] {
        std::fprintf(out, "%*s%s\n", static_cast<int>(indent), "", line.c_str());
        line.clear();
        indent = later;
    };
    // at always points at the first character of the next word.
    std::size_t at = 0;
    while (at < text.size()) {
        // find returns npos for the last word, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // A line is broken only when it already holds a word, so a word wider than the room left
        // starts a line of its own and is never cut. For example, with indent 6, a 60-character
        // line and a 12-character word, 6 + 60 + 1 + 12 = 79 is more than 78, so the word opens
        // the next line.
        if (!line.empty() && indent + line.size() + 1 + word.size() > kHelpWidth) flush();
        if (!line.empty()) line += ' ';
        line += word;
        // This steps past the space. After the last word at lands one past the end, which ends the
        // loop.
        at = end + 1;
    }
    // Prints the unfinished last line; an empty text prints nothing at all, not even a newline.
    if (!line.empty()) flush();
}

// Uses the same indent for every line, as the summaries and the closing paragraphs need.
void printWrapped(std::FILE* out, std::size_t indent, std::string_view text) {
    printWrapped(out, indent, text, indent);
}

// Each command's synopsis on a line of its own with its summary indented below, so a long
// synopsis never runs into its text.
void printUsage(std::FILE* out) {
    // The same text serves both cases: stdout when help was asked for, stderr when the command
    // line was wrong.
    std::fprintf(out, "Usage: fusiondesk-cli COMMAND [OPTIONS]\n\nCommands:\n");
    for (const auto& c : kCommands) {
        // A command with several forms has a synopsis line for each.
        for (std::string_view form = c.synopsis; !form.empty();) {
            // The synopsis is split at each '\n', so the archive command's four forms become four
            // separate lines.
            const std::size_t end = std::min(form.find('\n'), form.size());
            std::string_view line = form.substr(0, end);
            // In the table the continuation forms begin with two spaces; these are dropped so
            // every form starts at the same indent.
            while (line.starts_with(' '))
                line.remove_prefix(1);
            // The synopsis is indented 2, its wrapped continuation 4 and the summary 6, so a long
            // synopsis never reads as the start of its summary.
            printWrapped(out, 2, line, 4);
            // min keeps the prefix removal inside the view when the last form has no trailing
            // '\n'.
            form.remove_prefix(std::min(end + 1, form.size()));
        }
        printWrapped(out, 6, c.summary);
    }
    // This options block is laid out by hand and is not passed through printWrapped. Its
    // description column must stay aligned, and its lines within kHelpWidth, when an option is
    // added. The --format line lists the same five formats runExport accepts.
    std::fprintf(out, "\nOptions:\n"
                      "  --port PATH       search only this serial device (e.g. /dev/ttyUSB0)\n"
                      "  --settings FILE   use this settings INI instead of the user's own (LinkKey,\n"
                      "                    ModemCOM, DatSignature, Language, ReportLanguage)\n"
                      "  --samples         download: fetch each weld's four sample series too\n"
                      "                    (fields 38 to 41)\n"
                      "  -o FILE           write to FILE instead of standard output (report: needed)\n"
                      "  --format FORMAT   export: json (default), tsv, geojson, kml, xlsx (-o)\n"
                      "  --kind KIND       report: simplified, full or 80\n"
                      "  --lang LANG       report: pl or en; cs and ro too for --kind 80;\n"
                      "                    protocol: pl or en\n"
                      "  --landscape       protocol: landscape pages\n"
                      "  --partial         export, report, protocol: write the output of a damaged\n"
                      "                    weld file all the same, with the welds before the damage\n"
                      "                    and a mark in the output that it is incomplete (exit 3)\n"
                      "  --archive PATH|URL  archive: the weld archive, an SQLite file or\n"
                      "                    postgresql://user@host:port/dbname (default: the\n"
                      "                    ArchiveDatabase setting, empty: Archiwum.sqlite in the\n"
                      "                    working folder); download: --archive alone archives the\n"
                      "                    downloaded welds there, --archive=PATH|URL elsewhere\n"
                      "  FILTER            archive query and stats: --from DD.MM.YYYY,\n"
                      "                    --to DD.MM.YYYY, --welder SERIAL, --operator O,\n"
                      "                    --location L, --reference R (each the field without\n"
                      "                    its filler spaces), --faulty\n"
                      "  -h, --help        show this help\n\n");
    // Each paragraph below is a single string built from adjacent literals, which the compiler
    // joins with nothing between them. Every piece must therefore end or begin with a space where
    // a word break is meant, or two words run together in the wrapped output.
    printWrapped(
        out, 0,
        "The download writes {\"welder\": TEXT, \"layout\": \"DAT\", \"complete\": true, "
        "\"records\": [[FIELD, ...], ...]}: one record per weld, 38 fields (42 with --samples), each "
        "exactly as the welder stored it, in UTF-8. An empty welder memory gives an empty record list. "
        "When the download fails after welds arrived (the welder stopped answering, the port was lost), "
        "the welds that arrived are written all the same, with \"complete\": false and \"reason\": "
        "the failure text; standard error says how many of the welder's welds arrived. With -o NAME.dat (any "
        "letter case) the welds go into a report file as the window saves one: the DatSignature setting's "
        "signature, the LinkKey setting's cipher, the welder line TYPE SERIAL; a failed download writes the "
        "welds that arrived into it all the same (exit 3).");
    // printWrapped ends a paragraph with one newline; this call adds the blank line between
    // paragraphs.
    std::fprintf(out, "\n");
    // Describes the export command's output. The JSON, tsv and map writers it names are the ones
    // runExport chooses between, and the count of welds left out is the line mapText writes to
    // standard error.
    printWrapped(
        out, 0,
        "The export reads a file as the window's Open does (an extension holding dat or DAT: report file; "
        "xls or XLS: weld table file) and writes the same JSON, \"layout\" \"DAT\" or \"XLS\" (37 fields "
        "a record), \"welder\" the file's model and serial. The tsv format writes a line of the column "
        "titles (in the Language "
        "setting's language) and then a line per weld, its fields by position, TAB between them. The geojson "
        "(RFC 7946) and kml (KML 2.2) formats write a point at longitude, latitude (WGS 84) for every weld "
        "whose Traceability 3 holds a GPS position, with its number, date, time, operator, location, "
        "reference, fitting, error text, fix time, satellites, HDOP, marker class and source (receiver or "
        "manual); the count of welds left out without GPS data goes to standard error.");
    std::fprintf(out, "\n");
    // Describes what happens with a damaged weld file and with -o. For export these are
    // requireWholeUnlessPartial, the incomplete notes and reportPartialOutput, and the output-path
    // check against commandInputs, all done before the file is read.
    printWrapped(
        out, 0,
        "A damaged weld file (a report file whose rows stop at a damage: another link key, a wrong row "
        "length, garbage; a weld table whose reading failed) makes export, report and protocol write "
        "nothing and exit with 3, an existing output file left as it was; the message says why (for a "
        "report file of another link key: check the LinkKey setting). With --partial they write the welds "
        "before the damage, and the output says so itself: JSON and GeoJSON \"complete\": false and "
        "\"reason\", KML the Document's description and complete/reason data, tsv a last line \"# "
        "INCOMPLETE: ...\", a text report its first lines, a protocol a note under the title of its first "
        "page; exit 3. A file that gives no welds at all (not a report file, written over, its "
        "identification block cut short or running into the rows, unreadable) writes nothing (exit 3). "
        "No command writes over its own input: -o naming the weld file or the --settings file, however "
        "spelled (./, links), is refused (exit 2). Every -o file is written whole or not at all: the "
        "output goes to a file beside it that replaces it only when complete, so a full disk leaves the "
        "old file.");
    std::fprintf(out, "\n");
    printWrapped(
        out, 0,
        "The report writes the simplified report (one 179-column line per weld and a legend) or the full "
        "report (four lines per weld) in UTF-8 with a byte order mark, as the window's text export saves "
        "them; a file holds no welder configuration word, so the full report always has its traceability "
        "column (125 columns). The 80 report (welds grouped by construction site) is written in "
        "Windows-1250 with CR LF. Without --lang the simplified and full reports take the Language setting, "
        "the 80 report the ReportLanguage setting (0 pl, 1 en, 2 cs, 3 ro, 4 en) or else the Language.");
    std::fprintf(out, "\n");
    printWrapped(
        out, 0,
        "The config command reads and writes {\"operators\": [5 texts], \"locations\": [4], "
        "\"references\": [3], \"owner\": [2], \"inventory\": TEXT}; read writes every member, each "
        "text without its trailing blanks. A file to write may leave out any member (that list is not "
        "written). Before anything is sent every text is checked: at most 20 characters (owner lines "
        "and inventory number 19) once trailing blanks are cut, only the characters 0x20 to 0x7D (no "
        "national letters, no tilde); a file with any text refused is refused whole, naming each "
        "member and entry (exit 2). An entry the welder does not confirm stops the write there; the "
        "message names it and what was not written (exit 3).");
    std::fprintf(out, "\n");
    printWrapped(
        out, 0,
        "The provision, adc and key commands check every value before anything is sent: a model name not in "
        "the list, a serial number longer than 15 characters or with characters outside 0x20 to 0x7D, a date "
        "that is no calendar date, a period outside 1 to 99, a key that is no key, a channel outside 1 to 8 "
        "or "
        "a multiplier that is no number ends the command with 2 and sends nothing. A step the welder does "
        "not "
        "answer, or a lost connection, ends the run there with 3, naming the step and those not sent; the "
        "adc "
        "command then writes the reads before it. The memory command refuses a number out of range with 2 "
        "before the welder is looked for, and a page too large for an AVR controller or a weld page asked "
        "of one with 2 after the identification, without sending the read; an unanswered read ends with 3.");
    std::fprintf(out, "\n");
    printWrapped(out, 0,
                 "The settings INI is read as UTF-8 when it is valid UTF-8, else as Windows-1250 (as a "
                 "Windows program writes it). A --settings file that cannot be used ends the command with "
                 "2 and the reason (\"binary data on line 3 (byte 0x00)\", \"it does not exist\", \"it holds "
                 "no [Settings] section\"); the user's own settings file, when it is there and cannot be "
                 "used, is named with the reason on standard error and the built-in settings are used.");
    std::fprintf(out, "\n");
    printWrapped(out, 0,
                 "The update-check command exits with 3 when the manifest cannot be fetched (the host is "
                 "unreachable, silent for 15 s or answers with an error) or read, with 4 when the program "
                 "would refuse it (no Sha256 or Signature, a signature that does not verify, an archive name "
                 "that is not a plain file name, an archive address other than WeldnetHost's /ftp/ folder; "
                 "the message says which), with 2 when the UpdatePublicKey setting is malformed.");
    std::fprintf(out, "\n");
    printWrapped(
        out, 0,
        "The verify-update command exits with 4 when the update is refused (the manifest is refused "
        "as by update-check, or the archive's size or digest is not the signed one; the message says "
        "which), with 3 when the manifest or the "
        "archive cannot be read, with 2 when the UpdatePublicKey setting is not the Base64 text of "
        "a 32-byte Ed25519 public key.");
    std::fprintf(out, "\n");
    printWrapped(
        out, 0,
        "The archive keeps every field of a weld exactly as its welder wrote it, its sample series, its "
        "welder (type and serial), where it came from (download or file name) and when. A weld is known by "
        "its welder's serial, number, date and time: one that arrives again is kept once, one whose record "
        "differs is kept beside the first and both are marked as a conflict. Each file is imported in one "
        "transaction: stopped half-way, the archive is as before. The query's JSON is {\"welds\": "
        "[{\"welder\": \"TYPE SERIAL\", \"source\": \"download\" or the file name, \"layout\": \"DAT\" or "
        "\"XLS\", \"conflict\": false, \"complete\": true, \"record\": [FIELD, ...]}]} (complete false: from "
        "a "
        "download that ended early), record as the download's JSON gives a weld; "
        "--format dat and xls write one welder's welds of that layout (-o needed; a query over several "
        "welders "
        "asks for --welder). The statistics' JSON is {\"by\": KEY, \"rows\": [{\"key\": TEXT, \"welds\": N, "
        "\"faulty\": N}]}, tsv the same columns under a header line; a faulty weld is one whose error code "
        "is "
        "not 00. A server's password comes from the system keyring (archive password) or libpq's ~/.pgpass, "
        "never from the address or the settings: an address holding a password is refused.");
    std::fprintf(out, "\n");
    // The exit-status summary. main itself returns 2 for a missing or unknown command and for a
    // UsageError, and the incomplete status for a ReadError, which this text gives as 3.
    printWrapped(
        out, 0,
        "Exit status: 0 done; 1 no welder found (the message says why each port that could not be "
        "opened was refused); 2 bad command line, settings (the message gives the settings reader's "
        "reason), input file name, a refused config file or -o FILE (missing folder, not writable, the "
        "command's own input; checked before any port is opened or file read), or the output could not "
        "be written (the old file stays); 3 the download failed (no or bad answer, welder stopped "
        "answering, port lost: the welds that arrived are written), the welder did not confirm or answer "
        "a config command, or the weld file could not be read whole (not a weld file, damaged: nothing is "
        "written, with --partial the welds before the damage, marked incomplete), an archive import skipped "
        "a file "
        "(not readable whole, no welder serial) or a query found nothing to write into a .dat or .xls; 5 the "
        "weld archive cannot be used (unreachable, not an archive, damaged, made by a newer program) or did "
        "not "
        "keep the welds (a download's output is written all the same).");
}
} // namespace

int main(int argc, char** argv) {
    // The application object is made before anything else, so it lives until main returns. Holding
    // it in a unique_ptr lets the protocol command supply its own object instead of a plain
    // QCoreApplication.
    std::unique_ptr<QCoreApplication> app;
#ifdef FDX_CLI_PROTOCOL
    // argv[1] is compared directly because the application is built before args exists. If
    // protocolApplication leaves app empty, the next line still creates a plain one.
    if (argc > 1 && std::string_view(argv[1]) == "protocol") app = cli::protocolApplication(argc, argv);
#endif
    if (!app) app = std::make_unique<QCoreApplication>(argc, argv);
    // args leaves out the program name, so args[0] is the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Running with no arguments prints the help to standard error and exits with 2, because
    // nothing was asked for.
    if (args.empty()) {
        printUsage(stderr);
        return 2;
    }
    // Help asked for in place of a command goes to standard output, with status 0.
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        printUsage(stdout);
        return 0;
    }
    const Command* command = nullptr;
    // An exact, case-sensitive match against every entry. The table's names are all different, so
    // at most one entry matches.
    for (const auto& c : kCommands)
        if (args[0] == c.name) command = &c;
    if (!command) {
        // An unknown command gets the message and then the whole usage text, with status 2.
        std::fprintf(stderr, "fusiondesk-cli: unknown command '%s'\n\n", args[0].c_str());
        printUsage(stderr);
        return 2;
    }
    // The command name is removed so each run function sees only its own arguments.
    args.erase(args.begin());
    // Any argument equal to --help or -h, wherever it stands, prints the full usage and runs
    // nothing. This includes an option value spelled -h, and the output is the whole help text,
    // not just this command's part.
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        printUsage(stdout);
        return 0;
    }
    // Setting up the event log shares this try block with the command, so exceptions from that
    // setup are turned into statuses the same way as the command's own.
    try {
        // The event log lives in the working folder, as the application's does.
        const QString workingFolder = TSettings::GetWorkingDirectory();
        // mkpath creates the working folder and any missing parent folders, and leaves an existing
        // folder as it is.
        QDir().mkpath(workingFolder);
        // The folder is set before the command runs, so everything the command logs lands in the
        // working folder.
        EventLog::setFolder(workingFolder);
        // The command's return value becomes the exit status unchanged.
        return command->run(args);
    } catch (const cli::ReadError& e) {
        // A file that could not be read whole ends with the incomplete status. The synopsis is not
        // repeated, because the command line itself was right.
        std::fprintf(stderr, "fusiondesk-cli %s: %s\n", command->name, e.what());
        return cli::kExitIncomplete;
    } catch (const cli::UsageError& e) {
        // A usage error repeats the command's synopsis. A synopsis with several forms is printed
        // as stored, with its line breaks and leading spaces.
        std::fprintf(stderr, "fusiondesk-cli %s: %s\n\nUsage: fusiondesk-cli %s\n", command->name, e.what(),
                     command->synopsis);
        return 2;
    } catch (const std::exception& e) {
        // Any other std::exception ends with 2 and its message. Handlers are tried in order, so
        // this one must stay last for the two above to keep their own statuses.
        std::fprintf(stderr, "fusiondesk-cli %s: %s\n", command->name, e.what());
        return 2;
    }
}
