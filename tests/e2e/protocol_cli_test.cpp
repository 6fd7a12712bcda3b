// fusiondesk-cli protocol: the welding protocol of a weld file written as PDF (read back with
// pdftotext and pdfinfo) or as a prepared protocol the window opens.
#include "clirun.h"
#include "core/print/preparedfile.h"
#include "core/print/reportpages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// The same as runTool: the standard output of a program run to its end, or a marker text after 60
// seconds.
QString tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets a temporary home folder that holds a simulated flash drive of 40 welds and a
// settings file. run starts the command-line program with that home.
class ProtocolCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // welder-sim writes a flash drive of welds: a report file and a weld table.
        QDir().mkpath(home.filePath("flash"));
        QProcess sim;
        // welder-sim is taken from the build's binary folder and must finish within 60 seconds.
        sim.start(QStringLiteral(FDX_BIN_DIR "/welder-sim"),
                  {QStringLiteral("--welds"), QStringLiteral("40"), QStringLiteral("--flash-drive"),
                   home.filePath("flash")});
        ASSERT_TRUE(sim.waitForFinished(60000));
        // Both files are named after the welder model. Only the .dat file's existence is checked.
        dat = home.filePath("flash/ZDX-400 GPS.dat").toStdString();
        xls = home.filePath("flash/ZDX-400 GPS.xls").toStdString();
        ASSERT_TRUE(QFile::exists(QString::fromStdString(dat)));
        QFile ini(home.filePath("settings.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The Polish company data has two lines split by <br/>. The subtitle must stay out of the
        // protocol because ShowSubtitle is False. Lines end in CR LF.
        ini.write("[Settings]\r\nCompanyData=Przedsiębiorstwo Wodociągów „Źródło”<br/>ul. Łąkowa 3<br/>\r\n"
                  "ShowSubtitle=False\r\nReportSubtitle=hidden subtitle<br/>\r\n");
        ini.close();
    }
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    std::string file(const char* name) const { return home.filePath(name).toStdString(); }
    std::string settings() const { return file("settings.INI"); }
    // Laid out as on the page, so table lines keep their columns.
    QString pdfText(const char* name) const {
        return tool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), home.filePath(name), QStringLiteral("-")});
    }
    // Page count and whether the first page is wider than high.
    std::pair<int, bool> pdfPages(const char* name) const {
        // Reads "Pages:" and the first "Page size: W x H" line from pdfinfo. A missing line leaves
        // empty captures, which convert to 0.
        const QString info = tool(QStringLiteral("pdfinfo"), {home.filePath(name)});
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        const auto size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        return {pages.captured(1).toInt(), size.captured(1).toDouble() > size.captured(2).toDouble()};
    }

    QTemporaryDir home;
    std::string dat;
    std::string xls;
};
} // namespace

TEST_F(ProtocolCli, AReportFilesProtocolAsPdfWithTheLookOfTheSettings) {
    // --settings points the command at the file written in SetUp, so the company data and the
    // hidden subtitle come from it. Without --lang the texts are Polish.
    const CliRun result = run({"protocol", dat, "-o", file("protocol.pdf"), "--settings", settings()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Standard error reports the weld count and that the map page was left out.
    EXPECT_NE(result.err.find("40 welds on"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("without the map page"), std::string::npos) << result.err;
    const auto [pages, landscape] = pdfPages("protocol.pdf");
    ASSERT_GE(pages, 2);
    EXPECT_FALSE(landscape);
    const QString text = pdfText("protocol.pdf");
    // The footer counts pages as "Strona: N z M"; both the first and the last page are checked,
    // with M the count from pdfinfo.
    EXPECT_TRUE(text.contains(QStringLiteral("Strona: 1 z %1").arg(pages)));
    EXPECT_TRUE(text.contains(QStringLiteral("Strona: %1 z %1").arg(pages)));
    for (const char* line :
         {"PROTOKÓŁ ZGRZEWANIA ELEKTROOPOROWEGO", "Przedsiębiorstwo Wodociągów „Źródło”", "ul. Łąkowa 3",
          "Zgrzewarka elektrooporowa: KORVEX ZDX-400 GPS KX24-0417", "|Numer zgrzewu", "Pieczątka i podpis"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(text.contains(QStringLiteral("hidden subtitle"))) << "ShowSubtitle=False hides it";
    // Each weld's table line starts with "|", three digits and a space, so counting that pattern
    // counts welds: 40 here.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\|\\d{3} "))), 40) << "every weld once";
    // pdffonts lists the fonts in the PDF; the protocol must use LiberationMono.
    EXPECT_TRUE(tool(QStringLiteral("pdffonts"), {home.filePath("protocol.pdf")})
                    .contains(QStringLiteral("LiberationMono")));
}

TEST_F(ProtocolCli, LandscapeEnglishAWeldTableAndAPreparedProtocol) {
    // Here the input is the .xls weld table, not the report file, printed landscape in English.
    const CliRun landscape = run({"protocol", xls, "-o", file("landscape.pdf"), "--landscape", "--lang", "en",
                                  "--settings", settings()});
    ASSERT_EQ(landscape.exitCode, 0) << landscape.err;
    const auto [pages, wide] = pdfPages("landscape.pdf");
    EXPECT_TRUE(wide);
    const QString text = pdfText("landscape.pdf");
    for (const char* line :
         {"ELECTROFUSION WELDING REPORT", "Contractor name", "Page: 1 of", "|Weld number", "Signature"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;

    // The same protocol as a prepared protocol: the pages the window's Open shows.
    const CliRun prepared = run({"protocol", xls, "-o", file("landscape.fp3"), "--landscape", "--lang", "en",
                                 "--settings", settings()});
    ASSERT_EQ(prepared.exitCode, 0) << prepared.err;
    // The same arguments with an .fp3 output name give a prepared protocol; its page count must
    // match the landscape PDF's.
    const PreparedReport report = loadPreparedReport(home.filePath("landscape.fp3"));
    ASSERT_EQ(static_cast<int>(report.pages.size()), pages);
    EXPECT_EQ(report.pages[0].orientation(), PageOrientation::Landscape);
    // The title is the prepared text's second line, index 1.
    EXPECT_EQ(preparedReportText(report).value(1), QStringLiteral("ELECTROFUSION WELDING REPORT"));
}

TEST_F(ProtocolCli, BadRequestsWriteNothing) {
    // Each case gives the arguments, the exit code expected and a text that standard error must
    // contain. Every case here expects exit 2, and the last one passes the INI file as the weld
    // file.
    const struct {
        std::vector<std::string> args;
        int exit;
        const char* says;
    } cases[] = {
        {{"protocol", "-o", file("x.pdf")}, 2, "no weld file given"},
        {{"protocol", dat}, 2, "-o FILE is needed"},
        {{"protocol", file("missing.dat"), "-o", file("x.pdf")}, 2, "no such file"},
        {{"protocol", dat, "-o", file("x.pdf"), "--lang", "cs"}, 2, "unknown language"},
        {{"protocol", dat, "-o", file("x.pdf"), "--landscape=yes"}, 2, "takes no value"},
        {{"protocol", dat, "-o", file("no-folder/x.pdf")}, 2, "does not exist"},
        {{"protocol", settings(), "-o", file("x.pdf")}, 2, "File format unknown"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exit) << c.says << "\n" << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // Every request is refused, so x.pdf must not exist after any case.
        EXPECT_FALSE(QFile::exists(home.filePath("x.pdf"))) << c.says;
    }
}

// A damaged report file gives no protocol (exit 3, an old protocol kept) unless --partial is
// given; then the first page says, under the title, that the protocol lacks the welds after the
// damage.
TEST_F(ProtocolCli, ADamagedFileGivesAProtocolOnlyWithPartialSayingSoOnItsFirstPage) {
    QFile in(QString::fromStdString(dat));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    in.close();
    // Offset 38 is where the first row's two-byte length is read, high byte first.
    const int rows = 13 + 2 + 21 + 2;
    // A row block is taken as two length bytes, the row's bytes and two bytes more: a length of
    // 300 gives a rowBlock of 304.
    const int rowBlock =
        2 + ((static_cast<unsigned char>(bytes[rows]) << 8) | static_cast<unsigned char>(bytes[rows + 1])) +
        2;
    // Three blocks on lies the fourth row's length; flipping the low bit of its low byte, 300 to
    // 301 for example, leaves three welds readable.
    bytes[rows + 3 * rowBlock + 1] =
        static_cast<char>(bytes[rows + 3 * rowBlock + 1] ^ 0x01); // the fourth row's length
    QFile damaged(home.filePath("damaged.dat"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();
    // An older file at the output path shows whether a refused run leaves it in place.
    QFile old(home.filePath("protocol.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older protocol");
    old.close();

    const CliRun refused = run({"protocol", file("damaged.dat"), "-o", file("protocol.pdf"), "--lang", "en"});
    // Exit 3 marks a damaged file. Without --partial, standard error says nothing was written and
    // the old protocol's bytes stay.
    EXPECT_EQ(refused.exitCode, 3) << refused.err;
    EXPECT_NE(refused.err.find("The file is damaged: nothing was written"), std::string::npos) << refused.err;
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "an older protocol");
    old.close();

    for (const auto& [language, note] :
         {std::pair{"en",
                    "INCOMPLETE: the file damaged.dat is damaged. Only the welds read before the damage "
                    "are here: 3."},
          std::pair{"pl",
                    "NIEKOMPLETNE: plik damaged.dat jest uszkodzony. Tu są tylko zgrzewy odczytane przed "
                    "uszkodzeniem: 3."}}) {
        SCOPED_TRACE(language);
        // With --partial the exit stays 3, but a protocol is written over the old one, once for
        // each language.
        const CliRun partial = run(
            {"protocol", file("damaged.dat"), "-o", file("protocol.pdf"), "--lang", language, "--partial"});
        EXPECT_EQ(partial.exitCode, 3) << partial.err;
        // Only page 1 is converted, -f and -l bounding the range. Its whitespace is simplified so
        // the note matches across line breaks.
        const QString firstPage =
            tool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                  home.filePath("protocol.pdf"), QStringLiteral("-")});
        EXPECT_TRUE(firstPage.simplified().contains(QString::fromUtf8(note))) << firstPage.toStdString();
        // Only the three welds read before the damage are in the table.
        EXPECT_EQ(pdfText("protocol.pdf").count(QRegularExpression(QStringLiteral("\\|\\d{3} "))), 3)
            << "the three welds before the damage";
    }
}
