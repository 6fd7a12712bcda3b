// Report files: the 80-column writer (Windows-1250, CR LF, the old file kept when a save fails),
// the text export (UTF-8 with a byte order mark) and the name rules of text and HTML reports.
#include "core/files/filewriteerror.h"
#include "core/reports/reportfile.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fdx;

namespace {

class ReportFileTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    static std::string bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<unreadable>");
    }
    static void putFile(const QString& file, const std::string& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir dir_;
};

TEST_F(ReportFileTest, ColumnReportIsWindows1250WithCrLf) {
    writeColumnReport(path("r.txt"), {"WYKAZ", QString::fromUtf8("Łódź Żółć"), "", "x"});
    EXPECT_EQ(bytesOf(path("r.txt")), "WYKAZ\r\n\xA3\xF3"
                                      "d\x9F \xAF\xF3\xB3\xE6\r\n\r\nx\r\n");
}

// A text view saved by the 80-column writer: every line gets a space before its line end.
TEST_F(ReportFileTest, TextViewLinesEndInASpace) {
    writeColumnReport(path("view.htm"), textViewReportLines({"Zgrzewarka", "", QString::fromUtf8("ą")}));
    EXPECT_EQ(bytesOf(path("view.htm")), "Zgrzewarka \r\n \r\n\xB9 \r\n");
}

TEST_F(ReportFileTest, TextExportIsUtf8WithByteOrderMark) {
    writeTextReport(path("export.txt"), {"LEGENDA", QString::fromUtf8("0 - Zgrzew prawidłowy.")});
    EXPECT_EQ(bytesOf(path("export.txt")), "\xEF\xBB\xBFLEGENDA\r\n0 - Zgrzew prawid\xC5\x82owy.\r\n");
}

// A save that cannot be made says why in the report's own words and leaves what was there.
TEST_F(ReportFileTest, FailedSavesKeepTheOldFile) {
    putFile(path("plain"), "a plain file");
    putFile(path("report.txt"), "the old report\r\n");
    const QStringList lines(2000, QString(80, u'-'));
    using Writer = void (*)(const QString&, const QStringList&);
    for (const Writer write : {Writer(writeColumnReport), Writer(writeTextReport)}) {
        for (const QString& target : {path("plain/report.txt"), path("report.txt")}) {
            SCOPED_TRACE(target.toStdString());
            try {
                // The report is larger than the disk has room for.
                test::FileSizeLimit diskFull(4096);
                write(target, lines);
                ADD_FAILURE() << "the save did not fail";
            } catch (const FileWriteError& e) {
                EXPECT_EQ(e.message(0), QString::fromUtf8("Błąd otwierania pliku do zapisu!"));
                EXPECT_EQ(e.message(1), "Unable to save the file.File open error!");
            }
        }
    }
    EXPECT_EQ(bytesOf(path("report.txt")), "the old report\r\n");
    EXPECT_EQ(bytesOf(path("plain")), "a plain file");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"plain", "report.txt"}));
}

TEST(ReportNames, HtmlNamesAndExtensions) {
    struct Case {
        const char* name;
        bool html;
        const char* saved;
    };
    const Case cases[] = {
        {"/tmp/raport.htm", true, "/tmp/raport.htm"},
        {"/tmp/raport.HTML", true, "/tmp/raport.HTML"},
        {"/tmp/raport.shtml", true, "/tmp/raport.shtml.htm"},
        {"/tmp/raport.txt", false, "/tmp/raport.txt"},
        {"/tmp/RAPORT.TXT", false, "/tmp/RAPORT.TXT"},
        {"/tmp/raport", false, "/tmp/raport.txt"},
        {"/tmp/raport.dat", false, "/tmp/raport.dat.txt"},
        {"/tmp/html.d/raport", false, "/tmp/html.d/raport.txt"},
        {"/tmp/x.txt.d/raport", false, "/tmp/x.txt.d/raport.txt"},
        {"/tmp/raport.txt.htm", true, "/tmp/raport.txt.htm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isHtmlReportName(c.name), c.html) << c.name;
        EXPECT_EQ(withReportExtension(c.name), c.saved) << c.name;
    }
}

} // namespace
