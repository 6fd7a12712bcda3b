/*
 * Exercises the tab-separated weld table reader and writer. A table is a welder identification
 * line, a header line, then one line per weld. Most tests use XlsFileTest, which writes text into
 * a temporary in.xls, reads it into a TGridManager, and then compares fields or the bytes written
 * back. LogCapture points the event log at a temporary folder so that logged lines can be checked.
 * The support helpers build the identification, header and data lines from the same parts the
 * reader consumes, so expected bytes follow from those parts. The failure tests check that a
 * failed read keeps what it read and that a failed save leaves the previous file in place.
 */
#include "core/app/eventlog.h"
#include "core/files/filestexts.h"
#include "core/files/xlsfile.h"
#include "core/welds/gridmanager.h"
#include "support/filesizelimit.h"
#include "support/xlstable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace fdx;

namespace {
constexpr std::string_view kWelder = test::kXlsWelder;
constexpr std::string_view kBarcode = test::kXlsBarcode;
using test::xlsDataLine;
using test::xlsHeaderLine;
using test::xlsWeldParts;
std::string tableText(int welds) {
    return test::xlsTableText(welds);
}

// A file that cannot be read gives a marker text naming the path, not an exception, so the failure
// shows up as a readable mismatch in the comparison.
std::string fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<cannot read " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

// A failed ASSERT_TRUE here returns only from this helper. The calling test carries on with
// whatever file is there, and the fatal failure is still recorded.
void putFile(const QString& path, std::string_view bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The event log lines written while the object lives, without their time stamps.
class LogCapture {
  public:
    // The log folder is set when the object is made and cleared in the destructor body. dir_ is
    // destroyed only after that body runs, so the log is switched off before its folder is
    // removed. Construct the capture before the action whose lines are checked.
    LogCapture() { EventLog::setFolder(dir_.path()); }
    ~LogCapture() { EventLog::setFolder(QString()); }
    QStringList lines() const {
        QStringList out;
        for (const QString& line :
             QString::fromUtf8(fileBytes(EventLog::path())).split('\n', Qt::SkipEmptyParts))
            out.append(line.mid(22));
        return out;
    }

  private:
    QTemporaryDir dir_;
};

class XlsFileTest : public ::testing::Test {
  protected:
    QString path(const char* name) const { return dir_.filePath(name); }

    // Every call overwrites the same in.xls and reads it into the one manager_, so a test that
    // reads twice sees the second table replace the first.
    XlsReadResult readText(std::string_view text) {
        putFile(path("in.xls"), text);
        return readXlsFile(path("in.xls"), manager_);
    }
    // The record read from one data line.
    TGridManager::Record readLine(const std::string& line) {
        // Wraps the line in the smallest full table: the welder line, the header, then the line
        // itself. When anything other than exactly one record results, the placeholder record
        // makes the caller's size check fail with visible content.
        readText(std::string(kWelder) + "\r\n" + xlsHeaderLine() + line);
        return manager_.RecordCount() == 1 ? manager_.GetRecord(0) : TGridManager::Record{"<no record>"};
    }

    QTemporaryDir dir_;
    TGridManager manager_;
};

// Positions count from 1 because field 0 of a record is an empty leading field, as the
// AddField("") calls in the writing test show. The part at parts[p-1] therefore lands at
// record[p], which is why callers index the record by the same position.
std::vector<std::string> withPart(int xlsPosition, std::string part) {
    std::vector<std::string> parts = xlsWeldParts(1);
    parts[static_cast<std::size_t>(xlsPosition - 1)] = std::move(part);
    return parts;
}
} // namespace

// Row indexes count from 0 while weld numbers count from 1: row 2 holds weld 3, whose number keeps
// its filler spaces as "   3". Fields the table leaves empty, such as COL_GPS, read as empty
// strings.
TEST_F(XlsFileTest, ReadingAndWritingBackGivesTheSameBytes) {
    const std::string text = tableText(3);
    const XlsReadResult read = readText(text);
    EXPECT_EQ(read.failure, "");
    ASSERT_TRUE(read.welder);
    EXPECT_EQ(read.welder->panelText(), kWelder);
    EXPECT_EQ(manager_.GetLayout(), Layout::Xls);
    ASSERT_EQ(manager_.RecordCount(), 3);
    EXPECT_EQ(manager_.ColumnCount(), kXlsFieldCount);
    EXPECT_EQ(manager_.getValByColName(COL_GPS, 2), "");
    EXPECT_EQ(manager_.getValByColName(COL_NR_ZGRZEWU, 2), "   3");
    EXPECT_EQ(manager_.getValByColName(COL_BLAD, 1), "3.Zgrzewanie przerwane  ");
    EXPECT_EQ(manager_.getValByColName(COL_STATUS, 1), "Przegrzanie+Niskie napiecie");
    EXPECT_EQ(manager_.getValByColName(COL_KOD_KRESKOWY, 0), kBarcode);
    EXPECT_EQ(manager_.getValByColName(COL_TRACE3, 0), "N5012.3456 E01923.4567   ");
    EXPECT_EQ(manager_.getValByColName(COL_TRACE4, 0), "");
    EXPECT_EQ(manager_.getValByColName(COL_NAP_ZASIL_MIN, 0), "229");
    EXPECT_EQ(manager_.getValByColName(COL_CZEST_ZASIL_AVR, 0), "50.00");
    EXPECT_EQ(manager_.getValByColName(COL_REJESTR_ZDARZEN, 0), "00000");

    // Writing with the welder text exactly as read must reproduce the input byte for byte, so the
    // reader may not drop or reformat anything that the writer puts back.
    writeXlsFile(path("out.xls"), manager_, read.welder->panelText());
    EXPECT_EQ(fileBytes(path("out.xls")), text);
}

TEST_F(XlsFileTest, WriteReadWriteGivesTheSameBytes) {
    // Builds two rows by hand as an edit would: an empty leading field followed by the parts of
    // the weld, with no file read involved.
    manager_.SetLayout(Layout::Xls);
    for (int weld = 1; weld <= 2; ++weld) {
        manager_.AddRow();
        manager_.AddField("");
        for (const std::string& part : xlsWeldParts(weld))
            manager_.AddField(part);
    }
    // Records as an edit may leave them: apostrophes inside, a barcode without its apostrophe.
    manager_.setRecordVal(manager_.getColumnIndex(COL_KOD_KRESKOWY), 0, std::string(kBarcode));
    manager_.setRecordVal(manager_.getColumnIndex(COL_TRACE1), 1, "Rura 'PE' 100");
    writeXlsFile(path("first.xls"), manager_, kWelder);
    const std::string first = fileBytes(path("first.xls"));
    // The writer adds the leading apostrophe the barcode lacks, and it removes the apostrophes
    // inside the traceability text before adding its own at the front.
    EXPECT_NE(first.find("\t'" + std::string(kBarcode) + "\t"), std::string::npos);
    EXPECT_NE(first.find("\t'Rura PE 100\t"), std::string::npos);

    // A fresh manager reads the first output back. Writing it again must give identical bytes, so
    // after one pass the writer's output is a fixed point of reading and writing.
    TGridManager again;
    const XlsReadResult read = readXlsFile(path("first.xls"), again);
    ASSERT_TRUE(read.welder);
    writeXlsFile(path("second.xls"), again, read.welder->panelText());
    EXPECT_EQ(fileBytes(path("second.xls")), first);
}

TEST_F(XlsFileTest, EveryLineOfTheWriterEndsAsSpreadsheetsExpect) {
    readText(tableText(1));
    writeXlsFile(path("out.xls"), manager_, kWelder);
    const QList<QByteArray> lines = QByteArray::fromStdString(fileBytes(path("out.xls"))).split('\n');
    // The file ends in CR LF, so splitting on LF leaves a trailing empty element and three lines
    // give four elements.
    ASSERT_EQ(lines.size(), 4); // three lines and nothing after the last CR LF
    EXPECT_EQ(lines[0], QByteArray(kWelder.data(), kWelder.size()) + "\r");
    // The header line has 35 TABs and no trailing TAB. The data line has 36 TABs because it ends
    // with a TAB before its CR.
    EXPECT_EQ(lines[1].count('\t'), 35);
    EXPECT_FALSE(lines[1].endsWith("\t\r"));
    EXPECT_EQ(lines[2].count('\t'), 36);
    EXPECT_TRUE(lines[2].endsWith("\t\r"));
    EXPECT_EQ(lines[3], "");
}

// The reader pads certain numeric columns with leading spaces to a fixed width. For example, "1.5"
// becomes " 1.5" at width 4, and "90" becomes " 90" at width 3. A value already at or past its
// width ("12345") and an empty value stay as they are. The weld number, minimum current, minimum
// supply voltage and text columns are never padded.
TEST_F(XlsFileTest, NumbersGetTheirFillerSpacesBack) {
    const struct {
        ColumnRole role;
        std::string part;
        std::string field;
    } cases[] = {
        {COL_NAP_ZADANE, "5", "   5"},
        {COL_NAP_SREDNIE, "39", "  39"},
        {COL_PRODUCENT, "AB", "  AB"},
        {COL_REZYSTANCJA, "1.5", " 1.5"},
        {COL_TEMP_OTOCZENIA, "21", "  21"},
        {COL_CZAS_ZGRZ_ZADANY, "80", "  80"},
        {COL_CZAS_ZGRZ_WYKONANY, "7", "   7"},
        {COL_SREDNICA1, "90", " 90"},
        {COL_SREDNICA2, "9", "  9"},
        {COL_CZAS_STUDZ_ZADANY, "6", " 6"},
        {COL_CZAS_STUDZ_WYKONANY, "6", " 6"},
        {COL_NAP_ZADANE, "12345", "12345"},
        {COL_NAP_ZADANE, "", ""},
        {COL_NR_ZGRZEWU, "7", "7"},
        {COL_PRAD_MIN, "5", "5"},
        {COL_NAP_ZASIL_MIN, "5", "5"},
        {COL_OPERATOR, " Jan ", " Jan "},
        {COL_BLAD, "'x'", "'x'"},
    };
    for (const auto& c : cases) {
        const int position = columnPosition(Layout::Xls, c.role);
        const TGridManager::Record record = readLine(xlsDataLine(withPart(position, c.part)));
        ASSERT_EQ(record.size(), std::size_t{kXlsFieldCount}) << "role " << roleNumber(c.role);
        EXPECT_EQ(record[static_cast<std::size_t>(position)], c.field)
            << "role " << roleNumber(c.role) << " part '" << c.part << "'";
    }
}

// For the barcode, any apostrophe makes the reader drop the first character, and the result is cut
// to the length of kBarcode. Tracing "12'34": the '1' is dropped, giving "2'34". On writing, the
// inner apostrophe is removed and one is put in front, giving "'234". For traceability fields,
// reading removes every apostrophe and writing adds one leading apostrophe, even to an empty
// field.
TEST_F(XlsFileTest, ApostrophesOfBarcodeAndTraceability) {
    const std::string digits(kBarcode);
    const struct {
        ColumnRole role;
        std::string part;
        std::string field;
        std::string written;
    } cases[] = {
        {COL_KOD_KRESKOWY, "'" + digits, digits, "'" + digits},
        {COL_KOD_KRESKOWY, digits, digits, "'" + digits},
        {COL_KOD_KRESKOWY, "'" + digits + "99", digits, "'" + digits},
        {COL_KOD_KRESKOWY, digits + "99", digits, "'" + digits},
        // Any apostrophe drops the first character, wherever it stands.
        {COL_KOD_KRESKOWY, "12'34", "2'34", "'234"},
        {COL_KOD_KRESKOWY, "'", "", "'"},
        {COL_TRACE1, "'Rura 'PE'", "Rura PE", "'Rura PE"},
        {COL_TRACE2, "bez", "bez", "'bez"},
        {COL_TRACE3, "''", "", "'"},
        {COL_TRACE4, "", "", "'"},
    };
    for (const auto& c : cases) {
        const int position = columnPosition(Layout::Xls, c.role);
        const TGridManager::Record record = readLine(xlsDataLine(withPart(position, c.part)));
        ASSERT_EQ(record.size(), std::size_t{kXlsFieldCount});
        EXPECT_EQ(record[static_cast<std::size_t>(position)], c.field) << "part " << c.part;

        writeXlsFile(path("out.xls"), manager_, kWelder);
        const std::string written = fileBytes(path("out.xls"));
        const std::vector<std::string> parts = withPart(position, c.written);
        // Only the tail of the output is compared, because the one data line is the last line the
        // writer produces.
        EXPECT_EQ(written.substr(written.size() - xlsDataLine(parts).size()), xlsDataLine(parts))
            << "part " << c.part;
    }
}

// The reader keeps only the first 36 parts, so the record still has kXlsFieldCount fields and ends
// with the 36th part. The four extra parts are dropped.
TEST_F(XlsFileTest, PartsBeyondTheThirtySixthAreIgnored) {
    std::vector<std::string> parts = xlsWeldParts(1);
    for (const char* extra : {"x37", "x38", "x39", "x40"})
        parts.emplace_back(extra);
    std::string line;
    for (std::size_t k = 0; k < parts.size(); ++k)
        line += (k ? "\t" : "") + parts[k]; // 40 parts, the last one without a TAB
    const TGridManager::Record record = readLine(line + "\r\n");
    ASSERT_EQ(record.size(), std::size_t{kXlsFieldCount});
    EXPECT_EQ(record.back(), "00000");
}

// Lines are split on LF only. A short line without a trailing TAB keeps its CR inside its last
// field, as in "07-03-2016\r". The first record fixes ColumnCount at 3, and the full record after
// it does not widen the count.
TEST_F(XlsFileTest, AShortLineGivesAShortRecordAndTheFirstFixesTheColumnCount) {
    const XlsReadResult read = readText(std::string(kWelder) + "\r\n" + xlsHeaderLine() +
                                        "  17\t07-03-2016\r\n" + xlsDataLine(xlsWeldParts(1)));
    EXPECT_EQ(read.failure, "");
    ASSERT_EQ(manager_.RecordCount(), 2);
    EXPECT_EQ(manager_.GetRecord(0), (TGridManager::Record{"", "  17", "07-03-2016\r"}));
    EXPECT_EQ(manager_.GetRecord(1).size(), std::size_t{kXlsFieldCount});
    EXPECT_EQ(manager_.ColumnCount(), 3);
}

// Only a line that is truly empty ends the table; later lines are not read. A line holding just a
// CR still counts as a weld. An empty line in place of the header leaves no records. A final line
// without CR LF is still read.
TEST_F(XlsFileTest, TheFirstEmptyLineEndsTheTable) {
    const std::string weld1 = xlsDataLine(xlsWeldParts(1));
    const std::string weld2 = xlsDataLine(xlsWeldParts(2));
    const struct {
        std::string text;
        int records;
    } cases[] = {
        {tableText(2) + "\n" + weld1, 2},
        {tableText(1) + "\r\n" + weld2, 3}, // a line holding only a CR is not empty: a weld of one field
        {tableText(1) + "\n\n" + weld2, 1},
        {std::string(kWelder) + "\r\n\n" + weld1, 0},
        {std::string(kWelder) + "\r\n" + xlsHeaderLine() + weld1 + weld2.substr(0, weld2.size() - 2), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readText(c.text).failure, "");
        EXPECT_EQ(manager_.RecordCount(), c.records) << c.text;
    }
}

// An identification line that is empty or blank gives no welder and logs a failure line, but the
// weld table after it is still read. A line with only a model gains a trailing space in its panel
// text.
TEST_F(XlsFileTest, IdentificationLine) {
    const struct {
        std::string line;
        std::optional<std::string> welder;
        bool logged;
    } cases[] = {
        {"QV4MAX 0123456\r", "QV4MAX 0123456", false},
        {"QV4MAX\r", "QV4MAX ", false},
        {"  QV 4   MAX  1", "QV 4 MAX 1", false}, // no normalisation in a weld table
        {"\r", std::nullopt, true},
        {" \r", std::nullopt, true},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so each case checks only its own log lines.
        LogCapture log;
        const XlsReadResult read = readText(c.line + "\n" + xlsHeaderLine() + xlsDataLine(xlsWeldParts(1)));
        EXPECT_EQ(read.welder ? std::optional(read.welder->panelText()) : std::nullopt, c.welder) << c.line;
        EXPECT_EQ(log.lines().contains("ParseWelderIdentification: fail!"), c.logged) << c.line;
        EXPECT_EQ(manager_.RecordCount(), 1);
    }
}

// Reading a new table also resets the filter state, so every new record is visible and the old
// filter rows do not carry over.
TEST_F(XlsFileTest, ReadingReplacesTheTableAndItsFilter) {
    readText(tableText(3));
    manager_.SetFiltered(true);
    manager_.AddToFilter(2);
    readText(tableText(1));
    EXPECT_FALSE(manager_.IsFiltered());
    EXPECT_TRUE(manager_.FilterMap().empty());
    EXPECT_EQ(manager_.VisibleCount(), 1);
    EXPECT_EQ(manager_.getValByColName(COL_NR_ZGRZEWU, 0), "   1");
}

namespace {
// A table whose medium fails after `goodBytes`: reading stops there with an error.
class FailingBuffer : public QBuffer {
  public:
    // data_ is filled before setBuffer is given its address, and it lives as long as the device.
    FailingBuffer(const std::string& bytes, qint64 goodBytes) : goodBytes_(goodBytes) {
        data_ = QByteArray::fromStdString(bytes);
        setBuffer(&data_);
    }

  protected:
    // Reads are capped so they never pass goodBytes_. Once the position reaches that point, every
    // read fails with the error string the reader then reports.
    qint64 readData(char* out, qint64 maxSize) override {
        if (pos() >= goodBytes_) {
            setErrorString("Input/output error");
            return -1;
        }
        return QBuffer::readData(out, std::min(maxSize, goodBytes_ - pos()));
    }

  private:
    QByteArray data_;
    qint64 goodBytes_;
};
} // namespace

TEST_F(XlsFileTest, AReadErrorKeepsTheWeldsReadSoFar) {
    const std::string text = tableText(3);
    FailingBuffer device(text, static_cast<qint64>(tableText(2).size()));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    LogCapture log;
    const XlsReadResult read = readXlsTable(device, manager_);
    EXPECT_EQ(manager_.RecordCount(), 2);
    EXPECT_EQ(manager_.getValByColName(COL_NR_ZGRZEWU, 1), "   2");
    EXPECT_EQ(read.failure, "Reading line 5 of the weld table failed: Input/output error");
    EXPECT_TRUE(log.lines().contains(QString::fromStdString(read.failure)));
    // xlsReadFailureText puts the same fixed first line before the failure text, for kEnglish as
    // well as for kPolish.
    EXPECT_EQ(xlsReadFailureText(read, kEnglish), QString::fromUtf8("Jakiś błąd!\n") + read.failure.c_str());
}

// A file that cannot be opened empties the table read before it, keeps the Xls layout, names the
// file in the failure and logs that failure.
TEST_F(XlsFileTest, AFileThatCannotBeOpenedLeavesAnEmptyTable) {
    readText(tableText(2));
    LogCapture log;
    const XlsReadResult read = readXlsFile(path("missing.xls"), manager_);
    EXPECT_EQ(manager_.RecordCount(), 0);
    EXPECT_EQ(manager_.GetLayout(), Layout::Xls);
    EXPECT_FALSE(read.welder);
    EXPECT_NE(read.failure.find("missing.xls"), std::string::npos) << read.failure;
    EXPECT_TRUE(log.lines().contains(QString::fromStdString(read.failure)));
    EXPECT_TRUE(xlsReadFailureText(read, kPolish).startsWith(QString::fromUtf8("Jakiś błąd!\n")));
}

// With filtering on, only rows in the filter map are written, in row order: rows 0 and 2 give
// welds 1 and 3.
TEST_F(XlsFileTest, SavingWritesOnlyTheShownWelds) {
    readText(tableText(3));
    manager_.SetFiltered(true);
    manager_.AddToFilter(0);
    manager_.AddToFilter(2);
    writeXlsFile(path("out.xls"), manager_, kWelder);
    EXPECT_EQ(fileBytes(path("out.xls")), std::string(kWelder) + "\r\n" + xlsHeaderLine() +
                                              xlsDataLine(xlsWeldParts(1)) + xlsDataLine(xlsWeldParts(3)));
}

// The second line has a trailing TAB, so its record is "", "  99", "01-01-2020", "\r": four fields
// at indexes 0 to 3. Column 4 is therefore the first one missing, which the single log line
// reports. The save throws FileWriteError and the old file keeps its bytes.
TEST_F(XlsFileTest, ARecordTooShortFailsTheSaveAndKeepsThePreviousFile) {
    readText(tableText(1) + "  99\t01-01-2020\t\r\n" + xlsDataLine(xlsWeldParts(3)));
    ASSERT_EQ(manager_.RecordCount(), 3);
    putFile(path("out.xls"), "previous");
    LogCapture log;
    try {
        writeXlsFile(path("out.xls"), manager_, kWelder);
        ADD_FAILURE() << "a table missing a weld was saved";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.message(kPolish), QString::fromUtf8(txt::FileWriteFailed.pl));
    }
    EXPECT_EQ(fileBytes(path("out.xls")), "previous");
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("Zapiszjako1Click exc: fail at Row: 1Col:4 Mgs:"))
        << lines[0].toStdString();
}

// A table in the Dat layout is refused with a runtime_error, and the existing file is not touched.
TEST_F(XlsFileTest, DownloadedWeldsAreNotSavedAsATable) {
    manager_.SetLayout(Layout::Dat);
    manager_.AddRow();
    manager_.AddField("");
    putFile(path("old.xls"), "old");
    EXPECT_THROW(writeXlsFile(path("old.xls"), manager_, kWelder), std::runtime_error);
    EXPECT_EQ(fileBytes(path("old.xls")), "old");
}

// The size limit makes the write of the 40-weld table fail partway. Afterwards the previous file
// still has its old bytes, and the folder listing shows that no other file was left behind.
TEST_F(XlsFileTest, ASaveThatFailsLeavesThePreviousFileIntact) {
    const std::string previous = tableText(1);
    putFile(path("table.xls"), previous);
    readText(tableText(40));
    try {
        test::FileSizeLimit diskFull(512);
        writeXlsFile(path("table.xls"), manager_, kWelder);
        ADD_FAILURE() << "the save did not fail";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.message(kPolish), QString::fromUtf8(txt::FileWriteFailed.pl));
    }
    EXPECT_EQ(fileBytes(path("table.xls")), previous);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"in.xls", "table.xls"}));
}

// When the folder does not exist, the error carries the open-for-write text and no file is
// created.
TEST_F(XlsFileTest, ASaveThatCannotOpenItsFileSaysSo) {
    readText(tableText(1));
    try {
        writeXlsFile(path("no such folder/table.xls"), manager_, kWelder);
        ADD_FAILURE() << "the save did not fail";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.message(kPolish), QString::fromUtf8(txt::FileOpenForWriteFailed.pl));
    }
    EXPECT_FALSE(QFile::exists(path("no such folder/table.xls")));
}
