/*
 * Tests the report file format: DatWriter writes a TGridManager's records and DatReader reads them
 * back into another. The format is the signature, a two-byte big-endian length, the welder
 * identification and CR LF, then for each row a plain length, the row enciphered with RC4 under
 * the link key, and CR LF. The fixture points EventLog at a temporary folder, so log() shows only
 * what the current test wrote. The cases cover byte-exact round trips, damaged files, a foreign
 * link key, filtered saves, failed saves, identification spellings, user messages and the
 * signature setting.
 */
#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/common/rc4.h"
#include "core/files/datreader.h"
#include "core/files/datwriter.h"
#include "core/files/filestexts.h"
#include "core/welds/rowparser.h"
#include "support/weldrow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fdx;
using fdx::test::WeldRowBuilder;

namespace {

constexpr std::string_view kIdentification = "QV3000MAX 0123";

// High byte first, then low byte; only lengths below 65536 fit. For example, 29999 is 0x752F,
// giving the bytes 0x75 then 0x2F.
std::string bigEndian(std::size_t length) {
    return {static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
}

// A report file made by hand: signature, identification block, then each plain row enciphered
// with the given key.
std::string craftFile(std::string_view identification, const std::vector<std::string>& rows,
                      std::string_view key = kDefaultLinkKey) {
    // The signature comes first, then the identification length, the identification and its CR LF,
    // all unenciphered.
    std::string out = std::string(kDefaultDatSignature) + bigEndian(identification.size());
    out += identification;
    out += "\r\n";
    // The row is taken by value, so enciphering it in place leaves the caller's vector plain. A
    // new Rc4 per row starts every row at the start of the key stream, and only the row body is
    // enciphered, never its length or line end.
    for (std::string row : rows) {
        out += bigEndian(row.size());
        Rc4(key).apply(std::span(reinterpret_cast<std::uint8_t*>(row.data()), row.size()));
        out += row + "\r\n";
    }
    return out;
}

// A plain row of a weld: the number in four characters, then a few fields.
std::string plainRow(int weld, std::string_view rest = "07-03-2016;09:30;  JAN ;") {
    // Pads to four characters for weld numbers of up to four digits: weld 7 gives "
    // 7;07-03-2016;09:30;  JAN ;", which is 29 bytes long.
    std::string number = std::to_string(weld);
    return std::string(4 - number.size(), ' ') + number + ";" + std::string(rest);
}

class DatFileTest : public ::testing::Test {
  protected:
    // Each test gets its own log folder, so log text never carries over from another test;
    // TearDown clears the folder setting again.
    void SetUp() override { EventLog::setFolder(dir_.path()); }
    void TearDown() override { EventLog::setFolder(QString()); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Returns an empty string while no log file exists; a search for an empty text still succeeds,
    // so a case with "" as its logged text checks nothing in the log.
    std::string log() const {
        QFile file(EventLog::path());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    static std::string readBytes(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll().toStdString();
    }

    static void writeBytes(const QString& file, const std::string& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Every crafted file is written to the same in.dat, so each call replaces the file the
    // previous call read.
    DatReadResult readFile(const std::string& bytes, TGridManager& manager) {
        writeBytes(path("in.dat"), bytes);
        return reader_.read(path("in.dat"), manager);
    }

    // Welds 1..count from weld rows as a download makes them; with samples, four series fields
    // that end in blanks.
    void download(TGridManager& manager, int count, bool withSamples) {
        // The grid is attached only while rows are parsed, with one row more than there are welds,
        // and detached afterwards so the manager is left holding just its records.
        manager.SetGrid(&grid_);
        grid_.SetRowCount(count + 1);
        manager.SetLayout(Layout::Dat);
        manager.ClearRecords();
        for (int weld = 1; weld <= count; ++weld) {
            manager.AddRow();
            ParsujWierszDanych(manager, weld, WeldRowBuilder().number(weld).set(4, "  ŁUKASZ \xA5").text(),
                               nullptr);
        }
        manager.SetGrid(nullptr);
        if (!withSamples) return;
        // Each series field is 217 '1's, then r+s, then six blanks, so a round trip must keep
        // trailing blanks and the field must not be shortened.
        manager.ExpandWeldsRows(kSampleSeriesCount);
        for (int r = 0; r < count; ++r)
            for (int s = 0; s < kSampleSeriesCount; ++s)
                manager.setRecordVal(datPosition(COL_SERIA_NAP_ZGRZ) + s, r,
                                     std::string(7 * 31, '1') + std::to_string(r + s) + "      ");
    }

    QTemporaryDir dir_;
    // Sized for the widest layout, the one that has sample series.
    MemoryCellGrid grid_{kDatFieldCountWithSamples, 1};
    // Writer and reader share the default signature and link key; other keys are tested only by
    // building a separate writer.
    DatWriter writer_{DatSignature(), LinkKey()};
    DatReader reader_{DatSignature(), LinkKey()};
};

TEST_F(DatFileTest, WriteReadWriteGivesTheSameBytes) {
    for (const bool withSamples : {false, true}) {
        SCOPED_TRACE(withSamples ? "with samples" : "without samples");
        TGridManager source;
        download(source, 3, withSamples);
        // With samples, the four series fields extend the row from field 37 to field 41.
        const int lastPosition = withSamples ? 41 : 37;
        ASSERT_EQ(writer_.write(path("a.dat"), source, kIdentification), 3);
        const std::string written = readBytes(path("a.dat"));

        // The layout, byte by byte: the first row deciphers to fields 1..last, each closed by ";".
        std::string row;
        for (int position = 1; position <= lastPosition; ++position)
            row += source.getRecordVal(position, 0) + ";";
        // The 13 signature bytes, two length bytes, the 14 identification bytes and CR LF give a
        // head of 31 bytes. Each of the three rows then adds its two length bytes, its body and CR
        // LF.
        const std::size_t head = 13 + 2 + kIdentification.size() + 2;
        ASSERT_EQ(written.size(), head + 3 * (2 + row.size() + 2));
        EXPECT_EQ(written.substr(0, head), std::string(kDefaultDatSignature) +
                                               bigEndian(kIdentification.size()) +
                                               std::string(kIdentification) + "\r\n");
        EXPECT_EQ(written.substr(head, 2), bigEndian(row.size()));
        std::string firstRow = written.substr(head + 2, row.size());
        // The stored row must differ from the plain one. RC4 is a XOR stream, so applying it again
        // with the same key must give back the plain row.
        EXPECT_NE(firstRow, row);
        Rc4(kDefaultLinkKey)
            .apply(std::span(reinterpret_cast<std::uint8_t*>(firstRow.data()), firstRow.size()));
        EXPECT_EQ(firstRow, row);
        EXPECT_EQ(written.substr(head + 2 + row.size(), 2), "\r\n");

        TGridManager read;
        // The reading manager starts with a stray record, so the check of three records also
        // proves that reading replaces what was there.
        read.AddRow();
        read.AddField("left over");
        const DatReadResult result = reader_.read(path("a.dat"), read);
        ASSERT_EQ(result.outcome, DatReadOutcome::Done);
        EXPECT_EQ(result.identification, kIdentification);
        // One editor line for the identification, then one for each row: 1 + 3 = 4.
        ASSERT_EQ(result.editorLines.size(), 4u);
        EXPECT_EQ(result.editorLines[1], row);
        EXPECT_EQ(read.GetLayout(), Layout::Dat);
        ASSERT_EQ(read.RecordCount(), 3);
        for (int r = 0; r < 3; ++r) {
            TGridManager::Record expected = source.GetRecord(r);
            // Field 0 comes back empty after reading, so it is the only field the expectation
            // clears.
            expected[0].clear();
            EXPECT_EQ(read.GetRecord(r), expected) << "record " << r;
        }
        EXPECT_EQ(read.HasSampleSeries(), withSamples);

        // Writing what was read must give the first file byte for byte, which proves that nothing
        // is lost or reformatted along the way.
        ASSERT_EQ(writer_.write(path("b.dat"), read, result.identification), 3);
        EXPECT_EQ(readBytes(path("b.dat")), written);
    }
}

// The reader must cut this field by its fixed width, not at the ';' it contains. The second weld,
// with the field empty, checks that the next record still lines up.
TEST_F(DatFileTest, ASemicolonInsideAFixedWidthFieldIsDataNotAFieldEnd) {
    // The GPS settings character of Traceability 3 is ";" for three satellites at medium
    // precision; the file has no escape for it.
    const std::string gps = "018963972e50228846n921;04A";
    ASSERT_EQ(gps.size(), 26u);
    TGridManager source;
    source.SetGrid(&grid_);
    grid_.SetRowCount(3);
    source.SetLayout(Layout::Dat);
    for (int weld = 1; weld <= 2; ++weld) {
        source.AddRow();
        ParsujWierszDanych(
            source, weld,
            WeldRowBuilder().number(weld).set(datPosition(COL_TRACE3), weld == 1 ? gps : "").text(), nullptr);
    }
    source.SetGrid(nullptr);
    ASSERT_EQ(source.getRecordVal(datPosition(COL_TRACE3), 0), gps);
    writer_.write(path("gps.dat"), source, kIdentification);
    TGridManager read;
    ASSERT_EQ(reader_.read(path("gps.dat"), read).outcome, DatReadOutcome::Done);
    ASSERT_EQ(read.RecordCount(), 2);
    for (int r = 0; r < 2; ++r) {
        TGridManager::Record expected = source.GetRecord(r);
        expected[0].clear();
        EXPECT_EQ(read.GetRecord(r), expected) << "record " << r;
    }
}

TEST_F(DatFileTest, AFileWithoutRowsOpensAsAnEmptyTable) {
    TGridManager manager;
    // A file that has its identification and no rows is a valid report; the welder is still parsed
    // from the identification.
    const DatReadResult result = readFile(craftFile("ZGRZ-400 12345", {}), manager);
    EXPECT_EQ(result.outcome, DatReadOutcome::Done);
    EXPECT_EQ(manager.RecordCount(), 0);
    ASSERT_TRUE(result.welder);
    EXPECT_EQ(result.welder->panelText(), "ZGRZ-400 12345");
}

TEST_F(DatFileTest, EachDamageIsRefusedAndTheWeldsBeforeItStay) {
    const std::string good = craftFile("ZGRZ-400 12345", {plainRow(1), plainRow(2), plainRow(3)});
    // A row block is two length bytes, the 29-byte row and CR LF, so 33 bytes. The first row
    // starts three blocks before the end.
    const std::size_t rowBlock = 2 + plainRow(1).size() + 2;
    const std::size_t firstRow = good.size() - 3 * rowBlock;
    std::string noCr = good;
    // The second block ends at firstRow + 2 * rowBlock, so two bytes before that is its CR, which
    // is replaced here.
    noCr[firstRow + 2 * rowBlock - 2] = 'X';
    std::string huge = craftFile("ZGRZ-400 12345", {});
    // A row whose stated length of 29999 is larger than the reader's buffer.
    huge += bigEndian(29999) + std::string(29999, ';') + "\r\n";
    // The second row is one byte longer than the first, 30 instead of 29, which the log message
    // reports.
    std::string tooLong = craftFile("ZGRZ-400 12345", {plainRow(1), plainRow(2) + "x"});
    // The good file with its identification length changed by `more` bytes.
    const auto lengthInto = [&](const std::string& file, long long more) {
        std::string out = file;
        // The good file's identification is 14 bytes, and its length sits at offsets 13 and 14. A
        // value of more=10 gives 24, more=rowBlock gives 47 and more=-3 gives 11, the sizes that
        // the cases' log texts name.
        const auto length = static_cast<std::size_t>(14 + more);
        out.replace(13, 2, bigEndian(length));
        return out;
    };

    struct Case {
        const char* name;
        std::string bytes;
        DatReadOutcome outcome;
        // Records are counted after reading, with -1 meaning the old records are left untouched.
        int records; // records after reading; -1: the old ones untouched
        const char* logged;
    };
    const Case cases[] = {
        {"no signature", "plain text, not a report", DatReadOutcome::NotReportFile, -1, ""},
        {"signature not first", "x" + good, DatReadOutcome::NotReportFile, -1, ""},
        {"signature twice", good + kDefaultDatSignature, DatReadOutcome::Overwritten, -1, ""},
        {"identification 29999", std::string(kDefaultDatSignature) + bigEndian(29999) + "x",
         DatReadOutcome::Corrupted, -1, ""},
        {"identification 29998",
         std::string(kDefaultDatSignature) + bigEndian(29998) + std::string(29998, 'A') + "\r\n",
         DatReadOutcome::Done, 0, ""},
        {"no identification length", std::string(kDefaultDatSignature) + "\x01", DatReadOutcome::Corrupted,
         -1, ""},
        {"identification length into the rows", lengthInto(good, 10), DatReadOutcome::Corrupted, -1,
         "identyfikacja zgrzewarki (24 bajtów) nie jest jednym wierszem zakończonym CR LF"},
        {"identification length up to the first row's line end", lengthInto(good, rowBlock),
         DatReadOutcome::Corrupted, -1, "identyfikacja zgrzewarki (47 bajtów)"},
        {"identification length short of its line", lengthInto(good, -3), DatReadOutcome::Corrupted, -1,
         "identyfikacja zgrzewarki (11 bajtów)"},
        {"zero row length", craftFile("Z 1", {plainRow(1)}) + bigEndian(0) + "\r\n",
         DatReadOutcome::DataError, 1, "wiersz:2 wymagana liczba danych"},
        {"row length 0xFFFF", craftFile("Z 1", {}) + bigEndian(0xFFFF) + std::string(100, 'x'),
         DatReadOutcome::DataError, 0, "wiersz:1 liczba danych w wierszu:65535"},
        {"garbage after the first row", craftFile("Z 1", {plainRow(1)}) + "garbage, not a row at all\r\n",
         DatReadOutcome::DataError, 1, "wiersz:2"},
        {"second row one byte longer", tooLong, DatReadOutcome::DataError, 1,
         "wiersz:2 wymagana liczba danych w wierszu:29, otrzymana liczba danych:30"},
        {"fifth byte not ;", craftFile("Z 1", {plainRow(1), "12345" + plainRow(2).substr(5)}),
         DatReadOutcome::DataError, 1, "Po deszyfracji wiersza:2 pliku '"},
        {"short row", craftFile("Z 1", {"12;"}), DatReadOutcome::DataError, 0,
         "Po deszyfracji wiersza:1 pliku '"},
        {"control bytes inside the second row, its frame whole",
         craftFile("Z 1", {plainRow(1), plainRow(2).substr(0, 10) + "\x0e\x0b" + plainRow(2).substr(12),
                           plainRow(3)}),
         DatReadOutcome::DataError, 1, "Po deszyfracji wiersza:2 pliku '"},
        {"no CR after the second row", noCr, DatReadOutcome::DataError, 1,
         "Po deszyfracji wiersza:2 pliku '"},
        {"file cut inside the third row", good.substr(0, good.size() - 5), DatReadOutcome::DataError, 2,
         "Po deszyfracji wiersza:3 pliku '"},
        {"file cut inside a row length", good + "\x01", DatReadOutcome::DataError, 3, "wiersz:4"},
        {"row longer than the buffer", huge, DatReadOutcome::DataError, 0,
         "wiersz:1 liczba danych w wierszu:29999"},
    };
    // Each case starts from an Xls manager with one old record. A refused file must leave both the
    // layout and that record as they were, while a data error must switch to Dat and keep the
    // welds read before the damage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGridManager manager;
        manager.SetLayout(Layout::Xls);
        manager.AddRow();
        manager.AddField("old");
        const DatReadResult result = readFile(c.bytes, manager);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_FALSE(result.otherLinkKey) << "the rows are not those of another link key";
        EXPECT_NE(log().find(c.logged), std::string::npos) << log();
        if (c.records < 0) {
            EXPECT_EQ(manager.GetLayout(), Layout::Xls);
            EXPECT_EQ(manager.RecordCount(), 1);
            EXPECT_FALSE(result.recordsReplaced());
            continue;
        }
        EXPECT_EQ(manager.GetLayout(), Layout::Dat);
        ASSERT_EQ(manager.RecordCount(), c.records);
        for (int r = 0; r < c.records; ++r)
            EXPECT_EQ(manager.getRecordVal(1, r), plainRow(r + 1).substr(0, 4));
        // The editor lines hold the identification plus one line for each kept record.
        EXPECT_EQ(result.editorLines.size(), static_cast<std::size_t>(c.records + 1));
    }
}

// A file cut anywhere inside its identification block (after the length, before the line end is
// whole) is damaged, not an empty report.
TEST_F(DatFileTest, AFileCutInsideItsIdentificationBlockIsCorrupted) {
    const std::string good = craftFile("ZDX-400 GPS KX24-0417", {plainRow(1)});
    // 13 signature bytes, 2 length bytes, the 21-byte identification and CR LF: rows would start
    // at offset 38.
    const std::size_t rowsStart = 13 + 2 + 21 + 2;
    // Every cut from just after the length bytes (offset 15) up to offset 37 ends inside the
    // identification block.
    for (std::size_t cut = 15; cut < rowsStart; ++cut) {
        SCOPED_TRACE(cut);
        TGridManager manager;
        const DatReadResult result = readFile(good.substr(0, cut), manager);
        EXPECT_EQ(result.outcome, DatReadOutcome::Corrupted);
        EXPECT_FALSE(result.recordsReplaced());
        EXPECT_EQ(datReadMessage(result, kEnglish), "File corrupted. Unable to read data!");
    }
    TGridManager manager;
    EXPECT_EQ(readFile(good.substr(0, rowsStart), manager).outcome, DatReadOutcome::Done)
        << "the identification block whole and no row: an empty report";
}

TEST_F(DatFileTest, ARowIsCutIntoFieldsAfterAnEmptyGpsField) {
    TGridManager manager;
    // Fields end at each ';' and an empty field between two ';' is kept, while the text after the
    // last ';' does not become a field.
    ASSERT_EQ(readFile(craftFile("Z 1", {"  17;a b ;;c;tail"}), manager).outcome, DatReadOutcome::Done);
    EXPECT_EQ(manager.GetRecord(0), (TGridManager::Record{"", "  17", "a b ", "", "c"}));
}

TEST_F(DatFileTest, AFileOfAnotherLinkKeyIsRefusedAtItsFirstRow) {
    TGridManager source;
    download(source, 3, false);
    // Written with a different link key, the first row deciphers to garbage, so nothing is read
    // and otherLinkKey tells the two kinds of error apart.
    DatWriter(DatSignature(), LinkKey("Another#Key-12345")).write(path("other.dat"), source, kIdentification);
    TGridManager manager;
    const DatReadResult result = reader_.read(path("other.dat"), manager);
    EXPECT_EQ(result.outcome, DatReadOutcome::DataError);
    EXPECT_TRUE(result.otherLinkKey);
    EXPECT_EQ(manager.RecordCount(), 0);
    // Only the identification reaches the editor, because no row could be read.
    EXPECT_EQ(result.editorLines, std::vector<std::string>{std::string(kIdentification)});
    // The data error text stays as it is and the hint at the LinkKey setting follows it.
    for (const int language : {kPolish, kEnglish})
        EXPECT_EQ(datReadMessage(result, language),
                  txt::DatDataError[language] + "\n" + txt::DatOtherLinkKey[language]);
    EXPECT_TRUE(txt::DatOtherLinkKey[kEnglish].contains("LinkKey setting"));
    EXPECT_NE(log().find("Po deszyfracji wiersza:1 pliku '" + path("other.dat").toStdString() +
                         " wykryto błąd danych"),
              std::string::npos);
}

TEST_F(DatFileTest, AFilteredTableSavesOnlyTheShownWelds) {
    TGridManager source;
    download(source, 5, false);
    source.SetFiltered(true);
    // The filter holds record indexes 1 and 3, so only welds 2 and 4 are written.
    source.AddToFilter(1);
    source.AddToFilter(3);
    EXPECT_EQ(writer_.write(path("f.dat"), source, kIdentification), 2);
    TGridManager read;
    ASSERT_EQ(reader_.read(path("f.dat"), read).outcome, DatReadOutcome::Done);
    ASSERT_EQ(read.RecordCount(), 2);
    EXPECT_EQ(read.getRecordVal(1, 0), "   2");
    EXPECT_EQ(read.getRecordVal(1, 1), "   4");
}

TEST_F(DatFileTest, AFailedSaveLeavesThePreviousFile) {
    TGridManager good;
    download(good, 2, false);
    TGridManager shortRecord;
    download(shortRecord, 2, false);
    // The third record has only two fields, so writing it fails partway through the table.
    shortRecord.AddRow();
    shortRecord.AddField("");
    shortRecord.AddField("   3");
    QDir(dir_.path()).mkdir("folder");

    struct Case {
        const char* name;
        QString target;
        const TGridManager& manager;
        const ScreenText& message;
        const char* logged;
    };
    // The first two cases fail while opening the target, and the third fails after some rows have
    // been written.
    const Case cases[] = {
        {"folder missing", path("missing/r.dat"), good, txt::FileOpenForWriteFailed, ""},
        {"target is a folder", path("folder"), good, txt::FileOpenForWriteFailed, ""},
        {"a weld cannot be written", path("r.dat"), shortRecord, txt::FileWriteFailed,
         "Zapiszjako1Click exc: fail at Row: 2Col:2 Mgs:"},
    };
    const std::string previous = "the previous report";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous report is written again before each case, except when the target is the
        // folder itself.
        if (!QFileInfo(c.target).isDir()) writeBytes(path("r.dat"), previous);
        try {
            writer_.write(c.target, c.manager, kIdentification);
            ADD_FAILURE() << "saved";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(e.message(kPolish), c.message[kPolish]);
        }
        // After each failure, r.dat keeps its previous bytes, the folder remains a folder, and no
        // other .dat file is left in the folder.
        EXPECT_EQ(readBytes(path("r.dat")), previous);
        EXPECT_TRUE(QFileInfo(path("folder")).isDir());
        EXPECT_NE(log().find(c.logged), std::string::npos);
        EXPECT_EQ(QDir(dir_.path()).entryList({"*.dat"}, QDir::Files), QStringList{"r.dat"});
    }
}

TEST(WelderIdentification, OlderSpellingsAreNormalised) {
    struct Case {
        std::string raw;
        std::string shown;
        std::string model;
        std::string serial;
    };
    const Case cases[] = {
        {"ZGRZ-400 12345", "ZGRZ-400 12345", "ZGRZ-400", "12345"},
        {"QV 3000 MAX 0123", "QV3000MAX 0123", "QV3000MAX", "0123"},
        {"QV 2000 STD Numer seryjny: 0456", "QV2000STD  0456", "QV2000STD", "0456"},
        {"qv 1 max 7", "qv 1 max 7", "qv 1 max", "7"},
        {"Numer seryjny: 8 Numer seryjny: 9", " 8 Numer seryjny: 9", "8 Numer seryjny:", "9"},
        // A model name of two words keeps its serial number.
        {"ZDX-400 GPS KX24-0417", "ZDX-400 GPS KX24-0417", "ZDX-400 GPS", "KX24-0417"},
        {"\x01QV\t 5\r\nQV 6", "QV5", "QV5", ""},
        {"KX\xA5 3", "KX\xA5 3", "KX\xA5", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // The spelling is normalised first and then split into model and serial, and both are
        // checked.
        const std::string shown = normaliseWelderIdentification(c.raw);
        EXPECT_EQ(shown, c.shown);
        const auto welder = ParseWelderIdentification(shown);
        ASSERT_TRUE(welder);
        EXPECT_EQ(welder->model, c.model);
        EXPECT_EQ(welder->serial, c.serial);
    }
    // None of these has any text before its first line end once normalised, so no welder is
    // parsed.
    for (const char* empty : {"", "   ", "\r\n QV 1"})
        EXPECT_FALSE(ParseWelderIdentification(normaliseWelderIdentification(empty))) << empty;
}

TEST_F(DatFileTest, AnIdentificationWithoutWordsIsLogged) {
    TGridManager manager;
    // An identification of blanks still reads as a report, but without a welder, and the failure
    // to parse it is logged.
    const DatReadResult result = readFile(craftFile("   ", {plainRow(1)}), manager);
    EXPECT_EQ(result.outcome, DatReadOutcome::Done);
    EXPECT_FALSE(result.welder);
    EXPECT_NE(log().find("ParseWelderIdentification: fail!"), std::string::npos);
}

TEST(DatReadMessage, EachOutcomeHasItsText) {
    EXPECT_TRUE(datReadMessage(DatReadOutcome::Done, kEnglish).isEmpty());
    EXPECT_EQ(datReadMessage(DatReadOutcome::NotReportFile, kEnglish), "This is not a fusion report file!");
    EXPECT_EQ(datReadMessage(DatReadOutcome::NotReportFile, kPolish),
              QString::fromUtf8("To nie jest plik raportów zgrzewania!"));
    EXPECT_EQ(datReadMessage(DatReadOutcome::CannotOpen, kEnglish), "Unable to open file!");
    EXPECT_EQ(datReadMessage(DatReadOutcome::Corrupted, kEnglish), "File corrupted. Unable to read data!");
    EXPECT_TRUE(datReadMessage(DatReadOutcome::Overwritten, kEnglish)
                    .startsWith("Corrupted data found! It is possible that a file by the same name"));
    EXPECT_TRUE(datReadMessage(DatReadOutcome::DataError, kPolish)
                    .startsWith(QString::fromUtf8("Wykryto błąd pliku! Możliwe że nie udało się")));
}

TEST(DatSignatureSetting, TheSettingReplacesTheDefaultWhenValid) {
    QTemporaryDir dir;
    TSettings settings(dir.filePath("s.ini"));
    EXPECT_EQ(DatSignature::fromSettings(settings).text(), kDefaultDatSignature);
    // A valid value such as "ABCDEFGHIJ 12", 13 characters long, replaces the default.
    settings.SetValue("DatSignature", "ABCDEFGHIJ 12");
    EXPECT_EQ(DatSignature::fromSettings(settings).text(), "ABCDEFGHIJ 12");
    // Too long, too short or containing a tab: each of these values throws instead of falling back
    // to the default.
    for (const char* bad : {"ABCDEFGHIJ1234", "SHORT", "ABCDEFGHIJ1\t2"}) {
        settings.SetValue("DatSignature", bad);
        EXPECT_THROW(DatSignature::fromSettings(settings), std::runtime_error) << bad;
    }
}

TEST_F(DatFileTest, AFileMissingCannotBeOpened) {
    TGridManager manager;
    // A missing file is CannotOpen, which is kept separate from a file that opens but is not a
    // report.
    EXPECT_EQ(reader_.read(path("none.dat"), manager).outcome, DatReadOutcome::CannotOpen);
}

} // namespace
