// fusiondesk-cli with weld files against welder-sim: a download saved as a report file (.dat)
// exports to the same records as the download's JSON, the text reports of that file match the
// reports the welder prints itself, and damaged or foreign files are told apart.
#include "clirun.h"
#include "core/common/cp1250.h"
#include "core/files/datsignature.h"
#include "download_testlink.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace fdx;
using namespace fdx::e2e;

namespace {

// The welder at 19200 baud is found in the search's first pass. Its type is one word, so the
// report file's welder line reads back as the same model and serial number.
std::vector<std::string> welder(std::vector<std::string> options) {
    // Appends the baud and type options after the caller's own, so each call site lists only the
    // options that differ between tests; the vector is taken by value and returned with the
    // additions.
    options.insert(options.end(), {"--baud", "19200", "--type", "ZDX-400"});
    return options;
}

// Turns the JSON's "records" array of arrays into plain strings so the records from export and
// download can be compared with EXPECT_EQ. A missing "records" key gives an empty vector, and a
// field that is not a JSON string becomes an empty string through QJsonValue::toString.
std::vector<std::vector<std::string>> recordsOf(const QJsonObject& root) {
    std::vector<std::vector<std::string>> records;
    for (const QJsonValue& record : root.value("records").toArray()) {
        records.emplace_back();
        for (const QJsonValue& field : record.toArray())
            records.back().push_back(field.toString().toStdString());
    }
    return records;
}

// The lines of a text, its line ends (CR LF) removed.
QStringList linesOf(const QString& text) {
    // Splits only on CR LF, so a lone LF stays inside a line. Example: "a\r\nb\r\n" splits into
    // "a", "b", "" and the final empty element is dropped, leaving two lines; text without a final
    // CR LF keeps its last line.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// Each test gets its own QTemporaryDir, which is removed when the fixture is destroyed. Every file
// path and every CLI run goes through it, so tests never see each other's outputs.
class ExportCli : public ::testing::Test {
  protected:
    // Hands the fixture's temporary directory to runCli with every command, so each invocation
    // works against the same folder.
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    // An absolute path inside the temporary directory; the file need not exist yet.
    std::string file(const char* name) const { return home.filePath(name).toStdString(); }
    // The content of a file in the temporary directory as slurp returns it, compared byte for byte
    // against expected strings.
    std::string bytes(const char* name) const { return slurp(file(name)); }
    // Downloads the welder's welds into a report file and as JSON; the JSON.
    QJsonObject downloadBoth(const WelderSimProcess& sim, std::vector<std::string> extra,
                             const char* datName) {
        // The same argument list serves two downloads. The first has no -o, so the JSON lands on
        // standard output. The second appends -o, so the simulator must answer both downloads with
        // the same welds.
        std::vector<std::string> args = {"download", "--port", sim.devicePath()};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliRun json = run(args);
        EXPECT_EQ(json.exitCode, 0) << json.err;
        // Appended only after the JSON run, so the first run writes to standard output and the
        // second writes the report file.
        args.insert(args.end(), {"-o", file(datName)});
        const CliRun dat = run(args);
        EXPECT_EQ(dat.exitCode, 0) << dat.err;
        // With -o given, the download must print nothing to standard output.
        EXPECT_TRUE(dat.out.empty());
        return parsed(json.out);
    }

    // Opening with WriteOnly truncates an existing file, so old outputs can be replaced with known
    // text. The ASSERT inside a void helper returns from this helper only, not from the calling
    // test.
    void write(const char* name, const std::string& content) const {
        QFile out(home.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content.data(), static_cast<qint64>(content.size()));
    }
    // The report file welder-sim writes to its flash drive with these options (another simulator,
    // written apart from the program's writer).
    std::string flashDrive(std::vector<std::string> options) const {
        // The folder is emptied and recreated so the file read back afterwards can only come from
        // this simulator run.
        const QString folder = home.filePath("flash");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QStringList arguments{QStringLiteral("--flash-drive"), folder};
        for (const std::string& option : options)
            arguments << QString::fromStdString(option);
        QProcess sim;
        // The simulator is started from the build's binary folder and waited on for up to 60
        // seconds. The file it writes is then read by its fixed name in the flash folder.
        sim.start(QStringLiteral(FDX_BIN_DIR "/welder-sim"), arguments);
        EXPECT_TRUE(sim.waitForFinished(60000));
        return slurp(home.filePath("flash/ZDX-400 GPS.dat").toStdString());
    }

    QTemporaryDir home;
};

// The requirement: a .dat saved from a download exports to the download's records, with
// and without samples, while the welder answers one weld late and sends its samples in pieces.
TEST_F(ExportCli, ReportFileFromADownloadExportsTheDownloadsRecords) {
    // Seven welds, with weld 3 answered 700 ms late, samples sent in four pieces 20 ms apart, and
    // weld 5 answered with a CRC error. The download has to survive all three and drop weld 5.
    WelderSimProcess sim(welder({"--welds", "7", "--seed", "9", "--late-at", "3", "--late-ms", "700",
                                 "--sample-pieces", "4", "--sample-gap", "20", "--crc-error-at", "5"}));
    // The same simulator serves both passes, and each pass overwrites w.DAT with a new download.
    for (const bool samples : {false, true}) {
        SCOPED_TRACE(samples ? "with samples" : "without samples");
        const QJsonObject downloaded = downloadBoth(
            sim, samples ? std::vector<std::string>{"--samples"} : std::vector<std::string>{}, "w.DAT");
        const std::string dat = bytes("w.DAT");
        // The first 13 bytes are the signature that marks a report file.
        EXPECT_EQ(dat.substr(0, 13), kDefaultDatSignature);
        // After the signature comes a two-byte big-endian length, 0x0011 = 17, followed by the 17
        // characters of the welder's model and serial number.
        EXPECT_EQ(dat.substr(13, 2 + 17), std::string("\0\x11ZDX-400 KX24-0417", 19));

        const CliRun exported = run({"export", file("w.DAT")});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        const QJsonObject root = parsed(exported.out);
        EXPECT_EQ(root.value("welder").toString(), downloaded.value("welder").toString());
        EXPECT_EQ(root.value("layout").toString(), "DAT");
        EXPECT_EQ(root.value("complete"), QJsonValue(true));
        const auto records = recordsOf(root);
        // 7 welds minus weld 5, which answered CRCERROR0, leaves 6 records.
        ASSERT_EQ(records.size(), 6u) << "weld 5 answers CRCERROR0 and is skipped";
        EXPECT_EQ(records, recordsOf(downloaded));
        // Samples add four fields to each record: 42 fields with samples, 38 without.
        EXPECT_EQ(records.front().size(), samples ? 42u : 38u);
    }
}

// The tab-separated export: the Polish titles of the DAT columns, then each weld's fields.
TEST_F(ExportCli, TabSeparatedExport) {
    WelderSimProcess sim(welder({"--welds", "4", "--seed", "3"}));
    const auto records = recordsOf(downloadBoth(sim, {}, "w.dat"));
    ASSERT_EQ(run({"export", file("w.dat"), "--format", "tsv", "-o", file("w.tsv")}).exitCode, 0);
    // Split on LF only, so the final newline yields an empty last element. That is why the count
    // below includes one extra line.
    const QStringList lines = QString::fromStdString(bytes("w.tsv")).split(u'\n');
    // One title line, four weld lines and the empty element after the final newline.
    ASSERT_EQ(lines.size(), 1 + 4 + 1);
    EXPECT_TRUE(lines.back().isEmpty());
    const QStringList titles = lines[0].split(u'\t');
    // 38 titles, the same count as the DAT fields of a download without samples.
    ASSERT_EQ(titles.size(), 38);
    EXPECT_EQ(titles[1], "Nr zgrzewu");
    EXPECT_EQ(titles[8], QString::fromUtf8("Producent kształtki"));
    EXPECT_EQ(titles[37], QString::fromUtf8("Rejestr zdarzeń"));
    for (std::size_t k = 0; k < records.size(); ++k) {
        std::vector<std::string> fields;
        for (const QString& field : lines[static_cast<qsizetype>(k) + 1].split(u'\t'))
            fields.push_back(field.toStdString());
        EXPECT_EQ(fields, records[k]) << "weld " << k + 1;
    }
}

// The program's simplified and full reports of a downloaded file are the reports the welder
// prints itself (TZC2, TZC1), line for line, in both languages.
TEST_F(ExportCli, ReportsOfAFileMatchTheWeldersOwnReports) {
    for (const char* language : {"pl", "en"}) {
        SCOPED_TRACE(language);
        const std::vector<std::string> options =
            welder({"--welds", "12", "--seed", "21", "--language", language});
        WelderSimProcess sim(options);
        downloadBoth(sim, {}, "w.dat");
        WelderMemory memory(options);
        for (const auto& [kind, command] : {std::pair{"simplified", "C2"}, std::pair{"full", "C1"}}) {
            const CliRun result =
                run({"report", file("w.dat"), "--kind", kind, "--lang", language, "-o", file("r.txt")});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            const std::string text = bytes("r.txt");
            // The report text begins with the UTF-8 byte order mark. It is skipped before the
            // lines are compared.
            ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
            QStringList welders;
            // The welder's own lines are Windows-1250, so they are decoded before being compared
            // with the UTF-8 report.
            for (const std::string& line : memory.report(command))
                welders << fromCp1250(line);
            EXPECT_EQ(linesOf(QString::fromUtf8(text.substr(3))), welders) << kind;
        }
    }
}

// The 80-column report of a file: Windows-1250 with CR LF, a group per run of welds with one
// reference number, every weld line 80 characters in the file's order.
TEST_F(ExportCli, ColumnReportOfAFile) {
    // Sixty welds, enough for the seed to give more than one construction site and so several
    // groups.
    WelderSimProcess sim(welder({"--welds", "60", "--seed", "5"}));
    ASSERT_EQ(run({"download", "--port", sim.devicePath(), "-o", file("w.dat")}).exitCode, 0);
    const auto records = recordsOf(parsed(run({"export", file("w.dat")}).out));
    ASSERT_EQ(records.size(), 60u);
    ASSERT_EQ(run({"report", file("w.dat"), "--kind", "80", "--lang", "ro", "-o", file("r.txt")}).exitCode,
              0);
    const std::string text = bytes("r.txt");
    const QByteArray raw = QByteArray::fromStdString(text);
    // Every LF in the file must be part of a CR LF pair.
    EXPECT_EQ(raw.count("\n"), raw.count("\r\n"));
    const QStringList lines = linesOf(fromCp1250(text));
    EXPECT_EQ(lines[0], "                   SPECIFICATIA SUDURILOR");
    EXPECT_EQ(lines[2], "ZDX-400 KX24-0417");

    // A weld line starts with a vertical bar, a date in dd.dd.dddd form and another vertical bar.
    // Header and legend lines do not match.
    const QRegularExpression weldLine(QStringLiteral("^\\|\\d\\d\\.\\d\\d\\.\\d{4}\\|"));
    QStringList groups;
    QStringList weldNumbers;
    for (const QString& line : lines) {
        // "Numarul constructiei:" is 21 characters long, so mid(21) is the group's reference
        // number as written after the colon.
        if (line.startsWith("Numarul constructiei:")) groups << line.mid(21);
        if (weldLine.match(line).hasMatch()) {
            EXPECT_EQ(line.size(), 80) << line.toStdString();
            // Characters 21 to 24 of a weld line hold the weld number, trimmed of padding.
            weldNumbers << line.mid(21, 4).trimmed();
        }
    }
    QStringList expectedGroups;
    QStringList expectedNumbers;
    // A new group is expected each time the site in field 6 differs from the previous weld's site.
    // Example: sites A, A, B, A give the groups A, B, A, because the file's order is kept.
    for (const auto& record : records) {
        const QString site = QString::fromStdString(record.at(6)).trimmed();
        if (expectedGroups.isEmpty() || site != expectedGroups.back()) expectedGroups << site;
        expectedNumbers << QString::fromStdString(record.at(1)).trimmed();
    }
    EXPECT_EQ(groups, expectedGroups);
    EXPECT_EQ(weldNumbers, expectedNumbers);
    // Without at least two sites the group comparison above would not test the grouping at all.
    EXPECT_GT(expectedGroups.size(), 1) << "the welds name more than one construction site";
    EXPECT_EQ(lines.back(),
              "|------------------------------------------------------------------------------|");
    // The legend block at the end of the report is 20 lines long; its first line is the EXPLICATIE
    // header.
    EXPECT_EQ(lines[lines.size() - 20],
              "|EXPLICATIE                                                                    |");
}

// A report file damaged after its second weld: every output refuses it (exit 3, nothing written,
// the old output kept) unless --partial is given, and then each output says in itself that it
// holds only the two welds before the damage.
TEST_F(ExportCli, ADamagedFileWritesNothingUnlessPartialMarksItsOutputIncomplete) {
    WelderSimProcess sim(welder({"--welds", "5", "--seed", "8"}));
    downloadBoth(sim, {}, "w.dat");
    std::string dat = bytes("w.dat");
    // The rows start after 13 signature bytes, the two-byte length, the 17-character welder text
    // and two more bytes: 34 bytes in all.
    const std::size_t rows = 13 + 2 + 17 + 2;
    // The first row's big-endian length, read high byte first. The offset below assumes every row
    // has this length.
    const std::size_t rowLength =
        (static_cast<unsigned char>(dat[rows]) << 8) + static_cast<unsigned char>(dat[rows + 1]);
    // Each row takes 2 + rowLength + 2 bytes, so the third row starts two rows past 34. The +1
    // reaches its low length byte, and XOR 0x01 changes its length by one, so reading stops after
    // two welds.
    dat[rows + 2 * (2 + rowLength + 2) + 1] ^= 0x01; // the third row's length
    write("damaged.dat", dat);

    // One output kind per case. marked checks what --partial wrote, either the file or standard
    // output.
    struct Case {
        std::vector<std::string> args;
        const char* out; // the output file, or nullptr for standard output
        std::function<void(const std::string&)> marked;
    };
    // Empty parts are skipped, so a final newline does not hide the last line. Text without lines
    // gives an empty string.
    const auto lastLine = [](const std::string& text) {
        QStringList lines = QString::fromStdString(text).split(u'\n', Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.back();
    };
    // The note every partial output must carry, naming the file, the two welds read before the
    // damage and the start of the reading error.
    const std::string note = "INCOMPLETE: the file damaged.dat is damaged. Only the welds read before the "
                             "damage are here: 2. Corrupted data found! It is possible that not all welds";
    const Case cases[] = {
        {{"export", file("damaged.dat")},
         nullptr,
         [](const std::string& out) {
             const QJsonObject root = parsed(out);
             EXPECT_EQ(root.value("complete"), QJsonValue(false));
             EXPECT_TRUE(root.value("reason").toString().startsWith(
                 "Corrupted data found! It is possible that not all welds"));
             // Only the two welds before the damaged third row are exported.
             EXPECT_EQ(recordsOf(root).size(), 2u);
         }},
        {{"export", file("damaged.dat"), "--format", "tsv", "-o", file("out.tsv")},
         "out.tsv",
         [&](const std::string& out) {
             // In TSV the note is the last line, written as a comment that starts with "# ".
             EXPECT_TRUE(lastLine(out).startsWith(QString::fromStdString("# " + note))) << out;
             // Four newlines: the title line, two welds and the note line.
             EXPECT_EQ(QString::fromStdString(out).count(u'\n'), 1 + 2 + 1);
         }},
        {{"export", file("damaged.dat"), "--format", "geojson", "-o", file("out.geojson")},
         "out.geojson",
         [&](const std::string& out) {
             const QJsonObject root = parsed(out);
             EXPECT_EQ(root.value("type").toString(), "FeatureCollection");
             EXPECT_EQ(root.value("complete"), QJsonValue(false));
             EXPECT_TRUE(root.value("reason").toString().startsWith(QString::fromStdString(note)));
         }},
        {{"export", file("damaged.dat"), "--format", "kml", "-o", file("out.kml")},
         "out.kml",
         [&](const std::string& out) {
             EXPECT_NE(out.find("<description>" + note), std::string::npos) << out;
             // The KML carries an extended-data element named complete, followed directly by a
             // newline.
             EXPECT_NE(out.find("<Data name=\"complete\">\n"), std::string::npos) << out;
         }},
        {{"report", file("damaged.dat"), "--kind", "full", "--lang", "en", "-o", file("out.txt")},
         "out.txt",
         [&](const std::string& out) {
             // The first three bytes are the byte order mark checked in the report tests above.
             const QStringList lines = linesOf(QString::fromUtf8(out.substr(3)));
             ASSERT_FALSE(lines.isEmpty());
             EXPECT_TRUE(lines[0].startsWith("INCOMPLETE: the file damaged.dat is damaged."))
                 << lines[0].toStdString();
             EXPECT_TRUE(lines.join(' ').contains(QString::fromStdString(note)));
             // A blank line separates the note from the report itself. The note must be non-empty,
             // so the index must be above 0.
             const auto blank = lines.indexOf(QString());
             ASSERT_GT(blank, 0);
             // After the blank line: one header line, six more lines, and five lines for each of
             // the two welds.
             EXPECT_EQ(lines.size() - blank - 1, 1 + 6 + 2 * 5) << "the report of the two welds follows";
         }},
        {{"report", file("damaged.dat"), "--kind", "80", "--lang", "pl", "-o", file("out80.txt")},
         "out80.txt",
         [&](const std::string& out) {
             // The 80-column report is Windows-1250 with CR LF, so it is decoded as such. Its note
             // lines must also fit in 80 characters.
             const QStringList lines = linesOf(fromCp1250(out));
             ASSERT_FALSE(lines.isEmpty());
             EXPECT_TRUE(
                 lines[0].startsWith(QString::fromUtf8("NIEKOMPLETNE: plik damaged.dat jest uszkodzony.")))
                 << lines[0].toStdString();
             for (const QString& line : lines)
                 EXPECT_LE(line.size(), 80) << line.toStdString();
         }},
    };
    const std::string old = "the output of an earlier run";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " to " + (c.out ? c.out : "standard output"));
        // Known old content is written first, so the test can check that a refused run leaves it
        // untouched.
        if (c.out) write(c.out, old);
        const CliRun refused = run(c.args);
        // A damaged input ends with exit code 3, and nothing reaches standard output even when no
        // -o is given.
        EXPECT_EQ(refused.exitCode, 3) << refused.err;
        EXPECT_TRUE(refused.out.empty()) << refused.out;
        if (c.out) {
            EXPECT_EQ(bytes(c.out), old) << "the old output stays";
        }
        EXPECT_NE(refused.err.find("Corrupted data found! It is possible that not all welds"),
                  std::string::npos)
            << refused.err;
        EXPECT_NE(refused.err.find("The file is damaged: nothing was written"), std::string::npos)
            << refused.err;
        EXPECT_NE(refused.err.find("--partial writes what was read before the damage (2 welds)"),
                  std::string::npos)
            << refused.err;

        // Same command with --partial. The exit code stays 3 even though output is written, so
        // callers can still tell the data is incomplete.
        std::vector<std::string> args = c.args;
        args.push_back("--partial");
        const CliRun partial = run(args);
        EXPECT_EQ(partial.exitCode, 3) << partial.err;
        EXPECT_NE(partial.err.find("--partial: only the 2 welds read before the damage were written, marked "
                                   "incomplete"),
                  std::string::npos)
            << partial.err;
        // The check reads the output file when there is one, else the partial run's standard
        // output.
        c.marked(c.out ? bytes(c.out) : partial.out);
    }
    // The five outputs are out.tsv, out.geojson, out.kml, out.txt and out80.txt. Any leftover
    // temporary file named out* would raise the count.
    EXPECT_EQ(QDir(home.path()).entryList({"out*"}, QDir::Files).size(), 5) << "no temporary file stays";
}

// Each damage of a report file ends the export with 3 and writes nothing; --partial writes the
// welds before it (none at all from a file whose identification block is damaged).
TEST_F(ExportCli, EachDamageOfAReportFile) {
    // Both files come from the simulator's own flash-drive writer. The second uses another link
    // key, so its rows do not decipher with the default key.
    const std::string dat = flashDrive({"--welds", "4"});
    const std::string other = flashDrive({"--welds", "4", "--link-key", "Another#Key-12345"});
    // Here the welder text is 21 characters, so the rows start at 13 + 2 + 21 + 2 = 38.
    const std::size_t rows = 13 + 2 + 21 + 2; // the line "ZDX-400 GPS KX24-0417"
    // One row block is its two-byte big-endian length, the row and two more bytes. The first row's
    // length stands for all four rows.
    const std::size_t rowBlock =
        2 + ((static_cast<unsigned char>(dat[rows]) << 8) | static_cast<unsigned char>(dat[rows + 1])) + 2;
    // The file must be exactly the identification block plus four equal row blocks, or the offsets
    // used by the cases would point at the wrong bytes.
    ASSERT_EQ(dat.size(), rows + 4 * rowBlock);
    // Copies the good file and writes a big-endian 16-bit length at the given offset. Example:
    // 0xFFFF puts 0xFF in both bytes; 0 makes a row empty.
    const auto withLength = [&](std::size_t at, unsigned length) {
        std::string out = dat;
        out[at] = static_cast<char>(length >> 8);
        out[at + 1] = static_cast<char>(length & 0xFF);
        return out;
    };
    struct Case {
        const char* name;
        std::string bytes;
        // 0 still means a file is written with no welds, unlike -1, where the old output must
        // stay.
        int partialWelds; // -1: the file gives nothing to write, even with --partial
        std::vector<const char*> says;
    };
    const char* dataError = "Corrupted data found! It is possible that not all welds have been read.";
    const char* linkKey =
        "\nThe file is whole, but its rows do not decipher with this program's link key: it "
        "was probably written by a welder with another link key. Check the LinkKey setting";
    // A zero length at the third row keeps two welds. 0xFFFF at the second row keeps one. Trailing
    // garbage keeps all four. The cuts at 15, 26 and 37 bytes end inside the identification block,
    // before its 38 bytes. The two bad identification lengths reach 40 bytes into the rows, or
    // over the whole first row block.
    const std::vector<Case> cases = {
        {"another link key", other, 0, {dataError, linkKey}},
        {"zero row length", withLength(rows + 2 * rowBlock, 0), 2, {dataError}},
        {"row length 0xFFFF", withLength(rows + rowBlock, 0xFFFF), 1, {dataError}},
        {"garbage after the rows", dat + "not a row at all\r\n", 4, {dataError}},
        {"identification cut at byte 15", dat.substr(0, 15), -1, {"File corrupted. Unable to read data!"}},
        {"identification cut at byte 26", dat.substr(0, 26), -1, {"File corrupted. Unable to read data!"}},
        {"identification cut at byte 37", dat.substr(0, 37), -1, {"File corrupted. Unable to read data!"}},
        {"identification length into the rows",
         withLength(13, 21 + 40),
         -1,
         {"File corrupted. Unable to read data!"}},
        {"identification length over the first row",
         withLength(13, 21 + static_cast<unsigned>(rowBlock)),
         -1,
         {"File corrupted. Unable to read data!"}},
    };
    const std::string old = "the output of an earlier run";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("in.dat", c.bytes);
        write("out.json", old);
        const CliRun refused = run({"export", file("in.dat"), "-o", file("out.json")});
        EXPECT_EQ(refused.exitCode, 3) << refused.err;
        EXPECT_EQ(bytes("out.json"), old);
        for (const char* said : c.says)
            EXPECT_NE(refused.err.find(said), std::string::npos) << said << "\n" << refused.err;
        // Only the foreign-key case may mention LinkKey. Plain damage must not point the user at
        // the key.
        if (std::string_view(c.name) != "another link key") {
            EXPECT_EQ(refused.err.find("LinkKey"), std::string::npos) << refused.err;
        }

        // The partial run starts from what the refused run left, which is still the old content.
        const CliRun partial = run({"export", file("in.dat"), "-o", file("out.json"), "--partial"});
        EXPECT_EQ(partial.exitCode, 3) << partial.err;
        // When the identification block is damaged, even --partial writes nothing and the old file
        // stays.
        if (c.partialWelds < 0) {
            EXPECT_EQ(bytes("out.json"), old);
            continue;
        }
        // A partial result is read from the output file and marked incomplete.
        const QJsonObject root = parsed(bytes("out.json"));
        EXPECT_EQ(root.value("complete"), QJsonValue(false));
        EXPECT_EQ(recordsOf(root).size(), static_cast<std::size_t>(c.partialWelds));
    }
    // The file of the other link key reads whole with its key.
    write("in.dat", other);
    // A settings file that names the other link key.
    write("other.ini", "[Settings]\nLinkKey=Another#Key-12345\n");
    // With its own key the foreign file exports whole, with exit 0 and all four welds.
    const CliRun withItsKey = run({"export", file("in.dat"), "--settings", file("other.ini")});
    EXPECT_EQ(withItsKey.exitCode, 0) << withItsKey.err;
    EXPECT_EQ(recordsOf(parsed(withItsKey.out)).size(), 4u);
}

// A report file whose identification block is whole and which has no row is a complete empty
// report, not a damaged one.
TEST_F(ExportCli, AReportFileWithoutRowsIsACompleteEmptyReport) {
    // Keeps only the first 38 bytes, the identification block, so the file has no rows at all.
    write("empty.dat", flashDrive({"--welds", "4"}).substr(0, 13 + 2 + 21 + 2));
    const CliRun exported = run({"export", file("empty.dat")});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    const QJsonObject root = parsed(exported.out);
    EXPECT_EQ(root.value("complete"), QJsonValue(true));
    // The welder is still read from the identification block.
    EXPECT_EQ(root.value("welder").toString(), "ZDX-400 GPS KX24-0417");
    EXPECT_TRUE(recordsOf(root).empty());
    // The count of written welds is reported on standard error even when it is zero.
    EXPECT_NE(exported.err.find("0 welds written"), std::string::npos) << exported.err;
}

// No command writes over its own input, however the output's path names it: the weld file or the
// settings file stays as it was, exit code 2.
TEST_F(ExportCli, ACommandNeverWritesOverItsInput) {
    // The weld file and the settings file are the inputs that every output path below names in
    // another way.
    write("w.dat", flashDrive({"--welds", "3"}));
    write("s.ini", "[Settings]\nLanguage=1\n");
    // sub must exist so that "sub/../w.dat" resolves to w.dat.
    QDir(home.path()).mkdir("sub");
    // A symbolic link and a hard link give two more names for the same weld file. Rejecting the
    // hard link needs a check of file identity, not of path text.
    ASSERT_TRUE(QFile::link(home.filePath("w.dat"), home.filePath("link.dat")));
    ASSERT_EQ(::link(file("w.dat").c_str(), file("hard.dat").c_str()), 0);
    const std::string dat = bytes("w.dat");
    const std::string ini = bytes("s.ini");
    // A path that reaches w.dat through sub and back up.
    const std::string sameFolder = home.path().toStdString() + "/sub/../w.dat";
    // The inputs include the weld file, a link to it, and the settings file. For download and
    // config the port path does not exist, and the settings file is the only input that can be
    // overwritten.
    const std::vector<std::vector<std::string>> cases = {
        {"export", file("w.dat"), "-o", file("w.dat")},
        {"export", file("w.dat"), "--format", "tsv", "-o", home.path().toStdString() + "/./w.dat"},
        {"export", file("w.dat"), "-o", sameFolder},
        {"export", file("w.dat"), "-o", file("link.dat")},
        {"export", file("link.dat"), "-o", file("w.dat")},
        {"export", file("w.dat"), "-o", file("hard.dat")},
        {"export", file("w.dat"), "--settings", file("s.ini"), "-o", file("s.ini")},
        {"report", file("w.dat"), "--kind", "full", "-o", file("w.dat")},
        {"report", file("w.dat"), "--kind", "80", "--settings", file("s.ini"), "-o", file("s.ini")},
        {"download", "--port", file("no-port"), "--settings", file("s.ini"), "-o", file("s.ini")},
        {"config", "read", "--port", file("no-port"), "--settings", file("s.ini"), "-o", file("s.ini")},
    };
    for (const auto& args : cases) {
        // The last argument is always the output path. It names the case and must appear, as
        // written, in the error.
        SCOPED_TRACE(args.back());
        const CliRun result = run(args);
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find("cannot write " + args.back() + ": it is the command's input"),
                  std::string::npos)
            << result.err;
        // After every case both inputs must still hold their original bytes.
        EXPECT_EQ(bytes("w.dat"), dat);
        EXPECT_EQ(bytes("s.ini"), ini);
    }
    // Another name in the same folder is written as asked.
    EXPECT_EQ(run({"export", file("w.dat"), "-o", home.path().toStdString() + "/sub/../w.json"}).exitCode, 0);
    EXPECT_EQ(recordsOf(parsed(bytes("w.json"))).size(), 3u);
}

// A full disk while the JSON is written (a real small file system when the tests may mount one,
// else a file size limit): exit code 2 with the system's reason, the old file as it was, no
// temporary file left; from a file's export and from a download alike.
TEST_F(ExportCli, AFullDiskLeavesTheOldJson) {
    // Forty welds, enough JSON for the small disk or the file size limit to be reached while
    // writing.
    write("w.dat", flashDrive({"--welds", "40"}));
    WelderSimProcess sim(welder({"--welds", "16", "--seed", "2"}));
    // The disk lives in the temporary directory. Its run applies the limit, and its reason is the
    // system's message checked below.
    SmallDisk disk(home.filePath("disk"));
    const QString target = home.filePath("disk/welds.json");
    const std::string old = "{\"old\": true}\n";
    const std::vector<std::vector<std::string>> commands = {
        {"export", file("w.dat"), "-o", target.toStdString()},
        {"download", "--port", sim.devicePath(), "-o", target.toStdString()},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        // Each command starts from the same old file.
        QFile::remove(target);
        write("disk/welds.json", old);
        const CliRun result = disk.run(args, home);
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find("cannot write " + target.toStdString() + ": "), std::string::npos)
            << result.err;
        // The error ends with the system's reason for the failed write.
        EXPECT_NE(result.err.find(disk.reason()), std::string::npos) << result.err;
        EXPECT_EQ(bytes("disk/welds.json"), old);
        // Hidden files are listed too, so a leftover temporary file in the disk folder would show
        // up.
        EXPECT_EQ(QDir(home.filePath("disk")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"welds.json"});
    }
}

// A weld table file (.xls) exports in its own layout and reports with codes from its texts.
TEST_F(ExportCli, WeldTableFile) {
    // One weld as a table row: tab-separated fields ending in CR LF. Field 22 carries a leading
    // code and two trailing spaces.
    std::string line =
        "  17\t07-03-2016\t09:30\tEWA\tBUDOWA\tREF-7\tA\tPLAS\tTee\t110\t 63\t39.5\t39.4\t27.8\t28.1\t"
        " 120\t 118\t 6\t12\t1.42\t  21\t3.Zgrzewanie przerwane  \t\t'463604310408991424120119\t'T1\t'"
        "T2\t'T3\t'T4\t50.01\t50.02\t50.00\t229\t231\t230\t 35\t00000\t\r\n";
    QFile table(home.filePath("t.xls"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // The first line names the welder and the second holds the column titles. Only the row after
    // them is a weld.
    table.write("QV4MAX 0123456\r\nNr\tData\r\n");
    table.write(line.data(), static_cast<qint64>(line.size()));
    table.close();

    const CliRun exported = run({"export", file("t.xls")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const QJsonObject root = parsed(exported.out);
    EXPECT_EQ(root.value("layout").toString(), "XLS");
    EXPECT_EQ(root.value("welder").toString(), "QV4MAX 0123456");
    const auto records = recordsOf(root);
    ASSERT_EQ(records.size(), 1u);
    // 37 fields in the XLS layout, unlike the 38 of a DAT file without samples.
    EXPECT_EQ(records[0].size(), 37u);
    // The field is exported as written, trailing spaces included.
    EXPECT_EQ(records[0][22], "3.Zgrzewanie przerwane  ");

    ASSERT_EQ(run({"report", file("t.xls"), "--kind", "simplified", "-o", file("r.txt")}).exitCode, 0);
    const QStringList lines = linesOf(QString::fromUtf8(bytes("r.txt").substr(3)));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "Zgrzewarka elektrooporowa: KORVEX QV4MAX 0123456");
    // The report's weld line shows the number with its letter, the material and the shape, taken
    // from the table's fields.
    EXPECT_EQ(lines[5].mid(17, 26), "|  17A|PLAS|Trojni 110/ 63");
    // The leading 3 of field 22's text becomes the code in this column.
    EXPECT_EQ(lines[5].mid(109, 7), "|  3  |");
}

// Wrong requests end with code 2 before anything is read or written; a file that is no weld file
// at all ends with code 3 and writes nothing.
TEST_F(ExportCli, RequestsThatCannotBeServed) {
    // The file has a .dat extension but no signature, so it is recognised as a DAT file and then
    // refused with exit 3.
    QFile notReport(home.filePath("other.dat"));
    ASSERT_TRUE(notReport.open(QIODevice::WriteOnly));
    notReport.write("just some text, no signature\r\n");
    notReport.close();
    // An empty file with an extension the program does not read.
    QFile text(home.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    // No case may create this path, whether it ends with code 2 or 3.
    const std::string out = file("out.txt");
    // The request errors come first: the --lang cs limit, a missing -o or --kind, an unknown kind,
    // language or format, an unknown file type, a missing file, no file at all, and an extra
    // argument. These end with 2. Only the two reads of other.dat end with 3.
    const Case cases[] = {
        {{"report", file("other.dat"), "--kind", "simplified", "--lang", "cs", "-o", out},
         2,
         "--lang cs is only for --kind 80"},
        {{"report", file("other.dat"), "--kind", "80"}, 2, "-o FILE is needed"},
        {{"report", file("other.dat"), "-o", out}, 2, "--kind is needed"},
        {{"report", file("other.dat"), "--kind", "short", "-o", out}, 2, "unknown report kind 'short'"},
        {{"report", file("other.dat"), "--kind", "80", "--lang", "de", "-o", out},
         2,
         "unknown language 'de'"},
        {{"export", file("other.dat"), "--format", "csv"}, 2, "unknown format 'csv'"},
        {{"export", file("notes.txt")}, 2, "File format unknown!"},
        {{"export", file("absent.dat")}, 2, "no such file"},
        {{"export"}, 2, "no weld file given"},
        {{"export", file("other.dat"), file("notes.txt")}, 2, "unexpected argument"},
        {{"export", file("other.dat")}, 3, "This is not a fusion report file!"},
        {{"report", file("other.dat"), "--kind", "full", "-o", out}, 3, "This is not a fusion report file!"},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.args);
        // The expected message is printed with a failing exit code, so the failing case can be
        // told apart.
        EXPECT_EQ(result.exitCode, c.exitCode) << c.says << "\n" << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // No case prints anything to standard output.
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(out))) << c.says;
    }
}

} // namespace
