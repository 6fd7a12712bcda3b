// fusiondesk-cli with weld files against welder-sim: a download saved as a report file (.dat)
// exports to the same records as the download's JSON, the text reports of that file match the
// reports the welder prints itself, and damaged or foreign files are told apart.
#include "clirun.h"
#include "core/common/cp1250.h"
#include "core/files/datsignature.h"
#include "download_testlink.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::e2e;

namespace {

// The welder at 19200 baud is found in the search's first pass. Its type is one word, so the
// report file's welder line reads back as the same model and serial number.
std::vector<std::string> welder(std::vector<std::string> options) {
    options.insert(options.end(), {"--baud", "19200", "--type", "ZDX-400"});
    return options;
}

QJsonObject parsed(const std::string& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    return document.object();
}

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
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

class ExportCli : public ::testing::Test {
  protected:
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    std::string file(const char* name) const { return home.filePath(name).toStdString(); }
    std::string bytes(const char* name) const { return slurp(file(name)); }
    // Downloads the welder's welds into a report file and as JSON; the JSON.
    QJsonObject downloadBoth(const WelderSimProcess& sim, std::vector<std::string> extra,
                             const char* datName) {
        std::vector<std::string> args = {"download", "--port", sim.devicePath()};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliRun json = run(args);
        EXPECT_EQ(json.exitCode, 0) << json.err;
        args.insert(args.end(), {"-o", file(datName)});
        const CliRun dat = run(args);
        EXPECT_EQ(dat.exitCode, 0) << dat.err;
        EXPECT_TRUE(dat.out.empty());
        return parsed(json.out);
    }

    QTemporaryDir home;
};

// The requirement: a .dat saved from a download exports to the download's records, with
// and without samples, while the welder answers one weld late and sends its samples in pieces.
TEST_F(ExportCli, ReportFileFromADownloadExportsTheDownloadsRecords) {
    WelderSimProcess sim(welder({"--welds", "7", "--seed", "9", "--late-at", "3", "--late-ms", "700",
                                 "--sample-pieces", "4", "--sample-gap", "20", "--crc-error-at", "5"}));
    for (const bool samples : {false, true}) {
        SCOPED_TRACE(samples ? "with samples" : "without samples");
        const QJsonObject downloaded = downloadBoth(
            sim, samples ? std::vector<std::string>{"--samples"} : std::vector<std::string>{}, "w.DAT");
        const std::string dat = bytes("w.DAT");
        EXPECT_EQ(dat.substr(0, 13), kDefaultDatSignature);
        EXPECT_EQ(dat.substr(13, 2 + 17), std::string("\0\x11ZDX-400 KX24-0417", 19));

        const CliRun exported = run({"export", file("w.DAT")});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        const QJsonObject root = parsed(exported.out);
        EXPECT_EQ(root.value("welder").toString(), downloaded.value("welder").toString());
        EXPECT_EQ(root.value("layout").toString(), "DAT");
        EXPECT_EQ(root.value("complete"), QJsonValue(true));
        const auto records = recordsOf(root);
        ASSERT_EQ(records.size(), 6u) << "weld 5 answers CRCERROR0 and is skipped";
        EXPECT_EQ(records, recordsOf(downloaded));
        EXPECT_EQ(records.front().size(), samples ? 42u : 38u);
    }
}

// The tab-separated export: the Polish titles of the DAT columns, then each weld's fields.
TEST_F(ExportCli, TabSeparatedExport) {
    WelderSimProcess sim(welder({"--welds", "4", "--seed", "3"}));
    const auto records = recordsOf(downloadBoth(sim, {}, "w.dat"));
    ASSERT_EQ(run({"export", file("w.dat"), "--format", "tsv", "-o", file("w.tsv")}).exitCode, 0);
    const QStringList lines = QString::fromStdString(bytes("w.tsv")).split(u'\n');
    ASSERT_EQ(lines.size(), 1 + 4 + 1);
    EXPECT_TRUE(lines.back().isEmpty());
    const QStringList titles = lines[0].split(u'\t');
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
            ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
            QStringList welders;
            for (const std::string& line : memory.report(command))
                welders << fromCp1250(line);
            EXPECT_EQ(linesOf(QString::fromUtf8(text.substr(3))), welders) << kind;
        }
    }
}

// The 80-column report of a file: Windows-1250 with CR LF, a group per run of welds with one
// reference number, every weld line 80 characters in the file's order.
TEST_F(ExportCli, ColumnReportOfAFile) {
    WelderSimProcess sim(welder({"--welds", "60", "--seed", "5"}));
    ASSERT_EQ(run({"download", "--port", sim.devicePath(), "-o", file("w.dat")}).exitCode, 0);
    const auto records = recordsOf(parsed(run({"export", file("w.dat")}).out));
    ASSERT_EQ(records.size(), 60u);
    ASSERT_EQ(run({"report", file("w.dat"), "--kind", "80", "--lang", "ro", "-o", file("r.txt")}).exitCode,
              0);
    const std::string text = bytes("r.txt");
    const QByteArray raw = QByteArray::fromStdString(text);
    EXPECT_EQ(raw.count("\n"), raw.count("\r\n"));
    const QStringList lines = linesOf(fromCp1250(text));
    EXPECT_EQ(lines[0], "                   SPECIFICATIA SUDURILOR");
    EXPECT_EQ(lines[2], "ZDX-400 KX24-0417");

    const QRegularExpression weldLine(QStringLiteral("^\\|\\d\\d\\.\\d\\d\\.\\d{4}\\|"));
    QStringList groups;
    QStringList weldNumbers;
    for (const QString& line : lines) {
        if (line.startsWith("Numarul constructiei:")) groups << line.mid(21);
        if (weldLine.match(line).hasMatch()) {
            EXPECT_EQ(line.size(), 80) << line.toStdString();
            weldNumbers << line.mid(21, 4).trimmed();
        }
    }
    QStringList expectedGroups;
    QStringList expectedNumbers;
    for (const auto& record : records) {
        const QString site = QString::fromStdString(record.at(6)).trimmed();
        if (expectedGroups.isEmpty() || site != expectedGroups.back()) expectedGroups << site;
        expectedNumbers << QString::fromStdString(record.at(1)).trimmed();
    }
    EXPECT_EQ(groups, expectedGroups);
    EXPECT_EQ(weldNumbers, expectedNumbers);
    EXPECT_GT(expectedGroups.size(), 1) << "the welds name more than one construction site";
    EXPECT_EQ(lines.back(),
              "|------------------------------------------------------------------------------|");
    EXPECT_EQ(lines[lines.size() - 20],
              "|EXPLICATIE                                                                    |");
}

// A report file damaged after its second weld gives the two welds, marked incomplete; a download
// that fails part-way still saves the welds that arrived.
TEST_F(ExportCli, DamagedFilesAndPartialDownloads) {
    WelderSimProcess sim(welder({"--welds", "5", "--seed", "8"}));
    downloadBoth(sim, {}, "w.dat");
    std::string dat = bytes("w.dat");
    const std::size_t rows = 13 + 2 + 17 + 2;
    const std::size_t rowLength =
        (static_cast<unsigned char>(dat[rows]) << 8) + static_cast<unsigned char>(dat[rows + 1]);
    dat[rows + 2 * (2 + rowLength + 2) + 1] ^= 0x01; // the third row's length
    QFile damaged(home.filePath("damaged.dat"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(dat.data(), static_cast<qint64>(dat.size()));
    damaged.close();

    const CliRun exported = run({"export", file("damaged.dat")});
    EXPECT_EQ(exported.exitCode, 3) << exported.err;
    const QJsonObject root = parsed(exported.out);
    EXPECT_EQ(root.value("complete"), QJsonValue(false));
    EXPECT_TRUE(root.value("reason").toString().startsWith(
        "Corrupted data found! It is possible that not all welds"));
    EXPECT_EQ(recordsOf(root).size(), 2u);
    EXPECT_NE(exported.err.find("only the 2 welds read before the error were written"), std::string::npos)
        << exported.err;
    const CliRun report = run({"report", file("damaged.dat"), "--kind", "full", "-o", file("r.txt")});
    EXPECT_EQ(report.exitCode, 3);
    EXPECT_EQ(linesOf(QString::fromUtf8(bytes("r.txt").substr(3))).size(), 1 + 6 + 2 * 5);

    WelderSimProcess silent(welder({"--welds", "5", "--seed", "8", "--silent-after", "3"}));
    const CliRun partial = run({"download", "--port", silent.devicePath(), "-o", file("partial.dat")});
    EXPECT_EQ(partial.exitCode, 3) << partial.err;
    EXPECT_NE(partial.err.find("the 3 welds received before the failure were written to the report file"),
              std::string::npos)
        << partial.err;
    const CliRun fromPartial = run({"export", file("partial.dat")});
    EXPECT_EQ(fromPartial.exitCode, 0) << fromPartial.err;
    const auto all = recordsOf(parsed(run({"export", file("w.dat")}).out));
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(recordsOf(parsed(fromPartial.out)), decltype(all)(all.begin(), all.begin() + 3));
}

// A weld table file (.xls) exports in its own layout and reports with codes from its texts.
TEST_F(ExportCli, WeldTableFile) {
    std::string line =
        "  17\t07-03-2016\t09:30\tEWA\tBUDOWA\tREF-7\tA\tPLAS\tTee\t110\t 63\t39.5\t39.4\t27.8\t28.1\t"
        " 120\t 118\t 6\t12\t1.42\t  21\t3.Zgrzewanie przerwane  \t\t'463604310408991424120119\t'T1\t'"
        "T2\t'T3\t'T4\t50.01\t50.02\t50.00\t229\t231\t230\t 35\t00000\t\r\n";
    QFile table(home.filePath("t.xls"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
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
    EXPECT_EQ(records[0].size(), 37u);
    EXPECT_EQ(records[0][22], "3.Zgrzewanie przerwane  ");

    ASSERT_EQ(run({"report", file("t.xls"), "--kind", "simplified", "-o", file("r.txt")}).exitCode, 0);
    const QStringList lines = linesOf(QString::fromUtf8(bytes("r.txt").substr(3)));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "Zgrzewarka elektrooporowa: KORVEX QV4MAX 0123456");
    EXPECT_EQ(lines[5].mid(17, 26), "|  17A|PLAS|Trojni 110/ 63");
    EXPECT_EQ(lines[5].mid(109, 7), "|  3  |");
}

// Wrong requests end with code 2 before anything is read or written; a file that is no weld file
// at all ends with code 3 and writes nothing.
TEST_F(ExportCli, RequestsThatCannotBeServed) {
    QFile notReport(home.filePath("other.dat"));
    ASSERT_TRUE(notReport.open(QIODevice::WriteOnly));
    notReport.write("just some text, no signature\r\n");
    notReport.close();
    QFile text(home.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    const std::string out = file("out.txt");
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
        EXPECT_EQ(result.exitCode, c.exitCode) << c.says << "\n" << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(out))) << c.says;
    }
}

} // namespace
