/*
 * Tests the weld archive on both SQLite and PostgreSQL: importing downloaded tables and giving
 * them back byte for byte through queries, keeping duplicates once and conflicting records side by
 * side, filters and statistics, field corrections kept as revisions, schema upgrades and refusals,
 * and imports that are all or nothing. Each test gets a scratch archive from the fixture, which
 * skips an engine that is not available unless PostgreSQL is required. Round trips compare the
 * .dat or .xls bytes written from a query result with those written from the source table. The
 * last tests open damaged files directly and parse archive location texts.
 */
#include "core/archive/archivedatabase.h"
#include "core/archive/archiveerror.h"
#include "core/archive/archiveimport.h"
#include "core/archive/archivequery.h"
#include "core/common/cp1250.h"
#include "core/files/datwriter.h"
#include "core/files/xlsfile.h"
#include "core/welds/codetexts.h"
#include "core/welds/gridmanager.h"
#include "core/welds/rowparser.h"
#include "support/archivewelds.h"
#include "support/scratcharchive.h"
#include "support/weldrow.h"
#include "support/xlstable.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace fdx;
using fdx::test::ArchiveEngine;
using fdx::test::ArchiveTestWeld;
using fdx::test::ScratchArchive;

namespace {

// The welder's type and serial in one text, as the .dat writer takes it; kType and kSerial are the
// same two parts for the import.
constexpr std::string_view kWelder = "QV3000MAX 0123";
const QString kType = QStringLiteral("QV3000MAX");
const QString kSerial = QStringLiteral("0123");

// The whole .dat file written from a table, so round trips can be compared byte for byte.
std::string datBytes(const TGridManager& manager) {
    return DatWriter(DatSignature(), LinkKey()).fileBytes(manager, kWelder);
}

ImportSource fileSource(const QString& name) {
    // Every import here comes from a complete file imported by one fixed user.
    return {
        .kind = ImportSource::Kind::File, .name = name, .complete = true, .user = QStringLiteral("tester")};
}

class ArchiveTest : public ::testing::TestWithParam<ArchiveEngine> {
  protected:
    void SetUp() override {
        // An unavailable engine skips the test, unless the run demands PostgreSQL, in which case
        // it fails with the reason.
        if (!scratch_.available()) {
            if (ScratchArchive::postgresRequired()) FAIL() << scratch_.why();
            GTEST_SKIP() << scratch_.why();
        }
        db_ = scratch_.open();
    }

    // Imports under the fixture's welder type, by default with serial 0123 from a file named
    // a.dat.
    ImportCounts importTable(const TGridManager& manager, const QString& serial = kSerial,
                             const QString& source = QStringLiteral("a.dat")) {
        return importWelds(*db_, kType, serial, manager, fileSource(source));
    }

    // Queries every weld, by default only those of the .dat layout.
    std::vector<ArchivedWeld> all(std::optional<Layout> layout = Layout::Dat) {
        return queryWelds(*db_, {.layout = layout});
    }

    ScratchArchive scratch_{GetParam()};
    std::unique_ptr<ArchiveDatabase> db_;
};

// What the archive gives back is the download byte for byte: the .dat written from a query is the
// .dat written from the table the welds came from, samples included.
TEST_P(ArchiveTest, QueryGivesBackTheDownloadByteForByte) {
    for (const bool samples : {false, true}) {
        SCOPED_TRACE(samples ? "with samples" : "without samples");
        // Each pass uses its own scratch archive, so the run with samples does not find the welds
        // of the run without them.
        ScratchArchive scratch(GetParam());
        auto db = scratch.open();
        TGridManager downloaded;
        test::fillDatTable(downloaded, test::archiveTestWelds(40), samples);
        const ImportCounts counts = importWelds(*db, kType, kSerial, downloaded, fileSource("a.dat"));
        EXPECT_EQ(counts.added, 40);
        TGridManager fromArchive;
        fillManager(queryWelds(*db, {}), Layout::Dat, fromArchive);
        ASSERT_EQ(fromArchive.RecordCount(), 40);
        // The .dat written from the query equals the one written from the downloaded table,
        // samples included.
        EXPECT_EQ(datBytes(fromArchive), datBytes(downloaded));
    }
}

TEST_P(ArchiveTest, WeldTableFileComesBackAsItWasRead) {
    const std::string text = test::xlsTableText(12);
    QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TGridManager read;
    readXlsTable(file, read);
    ASSERT_EQ(read.RecordCount(), 12);
    // The table is imported under a seven-digit serial and comes back from the .xls layout of the
    // archive.
    EXPECT_EQ(importTable(read, QStringLiteral("0123456"), QStringLiteral("t.xls")).added, 12);

    TGridManager fromArchive;
    fillManager(all(Layout::Xls), Layout::Xls, fromArchive);
    QTemporaryDir dir;
    writeXlsFile(dir.filePath("read.xls"), read, test::kXlsWelder);
    writeXlsFile(dir.filePath("archived.xls"), fromArchive, test::kXlsWelder);
    QFile a(dir.filePath("read.xls")), b(dir.filePath("archived.xls"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // .xls files written from the table that was read and from the archive's copy are identical.
    EXPECT_EQ(a.readAll(), b.readAll());
}

// The same weld arriving again is kept once; a different record under its identity is kept
// beside it, and both are marked.
TEST_P(ArchiveTest, DuplicatesKeptOnceAndConflictsKeptBesideAndMarked) {
    const auto welds = test::archiveTestWelds(30);
    TGridManager table;
    test::fillDatTable(table, welds, false);
    // The first import adds all 30 welds.
    ASSERT_EQ(importTable(table).added, 30);

    const ImportCounts again = importTable(table, kSerial, QStringLiteral("again.dat"));
    EXPECT_EQ(again.added, 0);
    // A second import of the same table adds nothing and keeps all 30 welds as they are.
    EXPECT_EQ(again.kept, 30);
    EXPECT_EQ(again.conflicts, 0);

    // Weld 7 comes back with another resistance: the welder's record differs.
    const std::string original = table.getRecordVal(20, 6);
    // Record 6 is weld 7, and field 20 holds its resistance.
    table.setRecordVal(20, 6, "9.99");
    const ImportCounts changed = importTable(table, kSerial, QStringLiteral("changed.dat"));
    EXPECT_EQ(changed.kept, 29);
    // Only the changed weld conflicts; the other 29 are kept as before.
    EXPECT_EQ(changed.conflicts, 1);

    const auto archived = all();
    // 31 rows: the 30 welds plus the conflicting record kept beside weld 7.
    ASSERT_EQ(archived.size(), 31U);
    int marked = 0;
    std::set<std::string> resistances;
    for (const ArchivedWeld& weld : archived) {
        if (!weld.conflict) continue;
        ++marked;
        // Both marked rows carry the weld number of record 6, one with the old resistance and one
        // with the new.
        EXPECT_EQ(weld.record[1], table.getRecordVal(1, 6));
        resistances.insert(weld.record[20]);
    }
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(resistances, (std::set<std::string>{original, "9.99"}));

    // The same welds under another welder's serial are other welds.
    table.setRecordVal(20, 6, original);
    // The serial is part of a weld's identity, so the same 30 welds under another serial are all
    // added.
    EXPECT_EQ(importTable(table, QStringLiteral("0999")).added, 30);
}

TEST_P(ArchiveTest, SamplesArrivingLaterCompleteTheKeptWelds) {
    const auto welds = test::archiveTestWelds(10);
    TGridManager withoutSamples, withSamples;
    test::fillDatTable(withoutSamples, welds, false);
    test::fillDatTable(withSamples, welds, true);
    ASSERT_EQ(importTable(withoutSamples).added, 10);
    const ImportCounts counts = importTable(withSamples);
    EXPECT_EQ(counts.kept, 10);
    // The kept welds gain their samples instead of being counted as conflicts.
    EXPECT_EQ(counts.samplesAdded, 10);
    // Welds without samples arriving after those with samples change nothing.
    EXPECT_EQ(importTable(withoutSamples).kept, 10);
    TGridManager fromArchive;
    fillManager(all(), Layout::Dat, fromArchive);
    // The archive now gives back the table with samples, byte for byte.
    EXPECT_EQ(datBytes(fromArchive), datBytes(withSamples));
}

// A welder writes a .dat and an .xls of the same welds side by side: importing both keeps each
// weld once.
TEST_P(ArchiveTest, TheSameWeldsInTheOtherLayoutAreKeptOnce) {
    const std::string text = test::xlsTableText(6);
    QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TGridManager xls;
    readXlsTable(file, xls);
    // The DAT form of the same welds: codes where the table holds texts.
    TGridManager dat;
    dat.SetLayout(Layout::Dat);
    for (int r = 0; r < xls.RecordCount(); ++r) {
        const auto& x = xls.GetRecord(r);
        dat.AddRow();
        // For each DAT position, the role placed there is looked up, and the .xls field of that
        // role is taken when the .xls layout has one; otherwise the field stays empty.
        for (int position = 0; position < kDatFieldCount; ++position) {
            std::string field;
            for (int role = 0; role < kDatFieldCount; ++role)
                if (kDatRolePositions[static_cast<std::size_t>(role)] == position &&
                    kXlsRolePositions[static_cast<std::size_t>(role)] >= 0)
                    field = x[static_cast<std::size_t>(kXlsRolePositions[static_cast<std::size_t>(role)])];
            // The fitting type becomes the code matching the text in the .xls table's field 9.
            if (position == datPosition(COL_TYP))
                field = std::to_string(fittingCodeOfField(x[9], Layout::Xls));
            if (position == datPosition(COL_BLAD))
                field = r % 2 == 0 ? "00" : "03"; // welds 1, 3, 5 good; 2, 4, 6 stopped by the user
            if (position == datPosition(COL_STATUS)) field = "    0";
            dat.AddField(field);
        }
    }
    EXPECT_EQ(importTable(xls, QStringLiteral("0123456"), QStringLiteral("t.xls")).added, 6);
    // The DAT import of the same welds keeps all six and finds no conflict, so identity does not
    // depend on layout.
    const ImportCounts counts = importTable(dat, QStringLiteral("0123456"), QStringLiteral("t.dat"));
    EXPECT_EQ(counts.kept, 6);
    EXPECT_EQ(counts.conflicts, 0);
    // Another operator under the same identity is a conflict whatever the layout.
    dat.setRecordVal(4, 0, "SOMEONE ELSE        ");
    EXPECT_EQ(importTable(dat, QStringLiteral("0123456"), QStringLiteral("t2.dat")).conflicts, 1);
}

TEST_P(ArchiveTest, QueriesTakeTheWeldsTheFilterNames) {
    const auto welds = test::archiveTestWelds(120);
    TGridManager table;
    test::fillDatTable(table, welds, false);
    importTable(table);
    struct Case {
        const char* name;
        ArchiveFilter filter;
        std::function<bool(const ArchiveTestWeld&)> takes;
    };
    // The date bounds are the days of welds 20 and 80 of the generated set.
    const QDate from = welds[20].day, to = welds[80].day;
    const std::vector<Case> cases = {
        {"date range and operator",
         {.from = from, .to = to, .operatorName = QStringLiteral("ANNA NOWAK")},
         [&](const ArchiveTestWeld& w) {
             return w.day >= from && w.day <= to && w.operatorName == "ANNA NOWAK";
         }},
        {"location, faulty",
         {.location = QStringLiteral("BUDOWA 3"), .result = ArchiveFilter::Result::Faulty},
         [](const ArchiveTestWeld& w) { return w.location == "BUDOWA 3" && w.faulty(); }},
        {"reference, good",
         {.reference = QStringLiteral("REF-2"), .result = ArchiveFilter::Result::Good},
         [](const ArchiveTestWeld& w) { return w.reference == "REF-2" && !w.faulty(); }},
        {"fitting maker from a day",
         {.from = to, .fittingMaker = QStringLiteral("FRIA")},
         [&](const ArchiveTestWeld& w) { return w.maker == "FRIA" && w.day >= to; }},
        {"another welder",
         {.welderSerial = QStringLiteral("0999")},
         [](const ArchiveTestWeld&) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        for (const ArchiveTestWeld& w : welds)
            if (c.takes(w)) expected.push_back(test::archiveTestRow(w).substr(0, 4));
        std::vector<std::string> got;
        for (const ArchivedWeld& weld : queryWelds(*db_, c.filter))
            got.push_back(weld.record[1]);
        EXPECT_EQ(got, expected);
        // The count of welds in the .dat layout agrees with the query for the same filter.
        EXPECT_EQ(countWelds(*db_, c.filter).dat, static_cast<qint64>(expected.size()));
    }
}

TEST_P(ArchiveTest, StatisticsCountWeldsAndFaultyWeldsPerKey) {
    const auto welds = test::archiveTestWelds(200);
    TGridManager table;
    test::fillDatTable(table, welds, false);
    importTable(table);
    // Another welder, so that "welder" has two keys.
    test::fillDatTable(table, test::archiveTestWelds(15, QDate(2024, 5, 1)), false);
    importTable(table, QStringLiteral("0777"));
    auto everything = welds;
    for (const auto& w : test::archiveTestWelds(15, QDate(2024, 5, 1)))
        everything.push_back(w);

    struct Case {
        StatsDimension by;
        std::function<QString(const ArchiveTestWeld&, int index)> key;
    };
    const auto band = [](int t) {
        // Temperatures fall into bands of five rounded down, negative ones too: 7 gives "5..9" and
        // -3 gives (-7 / 5) * 5 = -5, "-5..-1".
        const int low = (t >= 0 ? t / 5 : (t - 4) / 5) * 5;
        return QStringLiteral("%1..%2").arg(low).arg(low + 4);
    };
    const std::vector<Case> cases = {
        {StatsDimension::Day, [](const ArchiveTestWeld& w, int) { return w.day.toString(Qt::ISODate); }},
        {StatsDimension::Month, [](const ArchiveTestWeld& w, int) { return w.day.toString("yyyy-MM"); }},
        {StatsDimension::Week,
         [](const ArchiveTestWeld& w, int) {
             int year = 0;
             const int week = w.day.weekNumber(&year);
             return QStringLiteral("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
         }},
        {StatsDimension::Operator,
         [](const ArchiveTestWeld& w, int) { return QString::fromStdString(w.operatorName); }},
        {StatsDimension::Welder,
         [&](const ArchiveTestWeld&, int index) {
             // The first welds.size() welds were imported under serial 0123 and the rest under
             // 0777.
             return index < static_cast<int>(welds.size()) ? QStringLiteral("QV3000MAX 0123")
                                                           : QStringLiteral("QV3000MAX 0777");
         }},
        {StatsDimension::Error,
         [](const ArchiveTestWeld& w, int) { return QString::fromStdString(w.error); }},
        {StatsDimension::Fitting,
         [](const ArchiveTestWeld& w, int) { return QString::fromStdString(w.maker); }},
        {StatsDimension::Temperature, [&](const ArchiveTestWeld& w, int) { return band(w.ambient); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(statsDimensionName(c.by).toStdString());
        std::map<QString, std::pair<qint64, qint64>> expected;
        for (int k = 0; k < static_cast<int>(everything.size()); ++k) {
            // Builds the expected weld count and faulty count per key.
            auto& [count, faulty] = expected[c.key(everything[static_cast<std::size_t>(k)], k)];
            ++count;
            faulty += everything[static_cast<std::size_t>(k)].faulty() ? 1 : 0;
        }
        std::map<QString, std::pair<qint64, qint64>> got;
        for (const StatsRow& row : weldStatistics(*db_, c.by, {}))
            got[row.key] = {row.welds, row.faulty};
        EXPECT_EQ(got, expected);
    }
    // The filter applies to statistics too.
    qint64 faultyOfAnna = 0;
    for (const auto& w : everything)
        faultyOfAnna += w.operatorName == "ANNA NOWAK" && w.faulty();
    const auto rows =
        weldStatistics(*db_, StatsDimension::Operator, {.operatorName = QStringLiteral("ANNA NOWAK")});
    // Filtering on one operator leaves one statistics row.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].faulty, faultyOfAnna);
}

// A weld whose fields came blank (no operator, no date a calendar knows) is kept as it came, and
// a correction may blank a field again.
TEST_P(ArchiveTest, BlankFieldsAreKeptAsTheyCame) {
    TGridManager table;
    table.SetLayout(Layout::Dat);
    // A one-row in-memory grid of .dat width, which the row parser fills.
    MemoryCellGrid grid(kDatFieldCount, 1);
    table.SetGrid(&grid);
    table.AddRow();
    // Weld 3 comes fully blank; weld 4 has a date no calendar knows and an empty field 4.
    ParsujWierszDanych(table, 0, test::WeldRowBuilder::blank().number(3).text(), nullptr);
    table.AddRow();
    ParsujWierszDanych(table, 0, test::WeldRowBuilder().number(4).set(2, "31-02-2024").set(4, "").text(),
                       nullptr);
    // Both are added although the source name is empty.
    EXPECT_EQ(importTable(table, kSerial, QString()).added, 2);
    TGridManager fromArchive;
    fillManager(all(), Layout::Dat, fromArchive);
    // The blank and odd fields come back exactly as they were parsed.
    EXPECT_EQ(datBytes(fromArchive), datBytes(table));
    // A real change of the operator counts as one correction, and so does blanking it again.
    EXPECT_EQ(reviseWeld(*db_, weldIdentity(kSerial.toStdString(), table.GetRecord(1)),
                         RevisedField::Operator, QStringLiteral("JAN"), QString()),
              1);
    EXPECT_EQ(reviseWeld(*db_, weldIdentity(kSerial.toStdString(), table.GetRecord(1)),
                         RevisedField::Operator, QString(), QString()),
              1);
    // Welds without a calendar date are not in any date range.
    EXPECT_TRUE(queryWelds(*db_, {.from = QDate(2000, 1, 1)}).empty());
}

TEST_P(ArchiveTest, CorrectionsAreKeptAsRevisionsAndTheLatestIsShown) {
    TGridManager table;
    test::fillDatTable(table, test::archiveTestWelds(5), false);
    importTable(table);
    const WeldIdentity weld3 = weldIdentity(kSerial.toStdString(), table.GetRecord(2));
    // Field 4 of record 2 is weld 3's operator as the table holds it.
    const std::string before = table.getRecordVal(4, 2);
    EXPECT_EQ(reviseWeld(*db_, weld3, RevisedField::Operator, QStringLiteral("ŁUKASZ NOWY"),
                         QStringLiteral("kierownik")),
              1);
    EXPECT_EQ(
        reviseWeld(*db_, weld3, RevisedField::Operator, QStringLiteral("MAREK"), QStringLiteral("biuro")), 1);
    // The same value again is no correction.
    EXPECT_EQ(
        reviseWeld(*db_, weld3, RevisedField::Operator, QStringLiteral("MAREK"), QStringLiteral("biuro")), 0);
    // A 21-character location is refused with ArchiveError rather than stored.
    EXPECT_THROW(reviseWeld(*db_, weld3, RevisedField::Location, QString(21, QLatin1Char('X')), {}),
                 ArchiveError);

    const auto history = weldHistory(*db_, weld3);
    ASSERT_EQ(history.size(), 2U);
    // The first revision's old value is the table's Windows-1250 field converted and trimmed.
    EXPECT_EQ(history[0].oldValue, fromCp1250(before).trimmed());
    EXPECT_EQ(history[0].newValue, QStringLiteral("ŁUKASZ NOWY"));
    EXPECT_EQ(history[0].user, QStringLiteral("kierownik"));
    EXPECT_EQ(history[1].oldValue, QStringLiteral("ŁUKASZ NOWY"));
    EXPECT_EQ(history[1].newValue, QStringLiteral("MAREK"));
    EXPECT_FALSE(history[1].when.isEmpty());

    const auto found = queryWelds(*db_, {.operatorName = QStringLiteral("MAREK")});
    ASSERT_EQ(found.size(), 1U);
    // The weld found by its latest operator is marked as revised.
    EXPECT_TRUE(found[0].revised);
    // The field keeps the welder's width, so a .dat of the query has rows of one length.
    EXPECT_EQ(found[0].record[4], "MAREK" + std::string(before.size() - 5, ' '));
    // The operator the weld had before no longer finds it, here narrowed to weld 3's reference.
    EXPECT_TRUE(
        queryWelds(*db_, {.operatorName = fromCp1250(before).trimmed(),
                          .reference = QString::fromStdString(test::archiveTestWelds(5)[2].reference)})
            .empty());
}

TEST_P(ArchiveTest, OlderArchiveIsBroughtUpToDateKeepingItsWelds) {
    ScratchArchive scratch(GetParam());
    TGridManager table;
    test::fillDatTable(table, test::archiveTestWelds(8), true);
    {
        // open(1) creates an archive at schema version 1.
        auto old = scratch.open(1);
        EXPECT_EQ(old->schemaVersion(), 1);
        // Version 1 had no revisions: importing works through the same code.
        EXPECT_EQ(importWelds(*old, kType, kSerial, table, fileSource("old.dat")).added, 8);
    }
    // Reopening at the current schema version upgrades that archive, keeping its welds byte for
    // byte and allowing revisions.
    auto current = scratch.open();
    EXPECT_EQ(current->schemaVersion(), kArchiveSchemaVersion);
    TGridManager fromArchive;
    fillManager(queryWelds(*current, {}), Layout::Dat, fromArchive);
    EXPECT_EQ(datBytes(fromArchive), datBytes(table));
    EXPECT_EQ(reviseWeld(*current, weldIdentity(kSerial.toStdString(), table.GetRecord(0)),
                         RevisedField::Reference, QStringLiteral("NEW-REF"), QStringLiteral("u")),
              1);
}

TEST_P(ArchiveTest, ArchiveOfANewerProgramIsRefusedUntouched) {
    // Written through the fixture's connection, so the next open reads a schema version higher
    // than this program supports.
    db_->exec(QStringLiteral("UPDATE archive_info SET value = '99' WHERE name = 'schema_version'"));
    try {
        scratch_.open();
        FAIL() << "a newer archive was opened";
    } catch (const ArchiveError& e) {
        // The refusal names the archive as newer.
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
}

TEST_P(ArchiveTest, ForeignDatabaseIsReportedAndLeftUntouched) {
    ScratchArchive scratch(GetParam());
    scratch.databaseExec(QStringLiteral("CREATE TABLE customers (name TEXT)"));
    scratch.databaseExec(QStringLiteral("INSERT INTO customers VALUES ('ACME')"));
    QByteArray before;
    // Only an SQLite archive is a file whose bytes can be compared before and after.
    if (GetParam() == ArchiveEngine::Sqlite) {
        QFile file(scratch.location().path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }
    try {
        scratch.open();
        FAIL() << "a foreign database was taken for an archive";
    } catch (const ArchiveError& e) {
        // The refusal says the database is not a weld archive.
        EXPECT_NE(std::string(e.what()).find("not a weld archive"), std::string::npos) << e.what();
    }
    if (GetParam() == ArchiveEngine::Sqlite) {
        QFile file(scratch.location().path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        // A refused SQLite file is left with no -wal file beside it.
        EXPECT_FALSE(QFile::exists(scratch.location().path + "-wal"));
    }
    // The foreign table is still there and was not added to.
    EXPECT_NO_THROW(scratch.databaseExec(QStringLiteral("SELECT name FROM customers")));
}

// An import is one transaction: cancelled or killed half-way, the archive is as it was.
TEST_P(ArchiveTest, CancelledImportLeavesTheArchiveAsItWas) {
    TGridManager first;
    test::fillDatTable(first, test::archiveTestWelds(5), false);
    importTable(first);
    TGridManager big;
    test::fillDatTable(big, test::archiveTestWelds(400, QDate(2024, 2, 1)), true);
    const ImportCounts counts = importWelds(*db_, kType, kSerial, big, fileSource("big.dat"),
                                            [](int done, int) { return done < 300; });
    EXPECT_TRUE(counts.cancelled);
    // The cancelled import leaves only the five welds of the first import.
    EXPECT_EQ(all().size(), 5U);
}

TEST_P(ArchiveTest, ProcessKilledMidImportLeavesTheArchiveAsItWas) {
    TGridManager first;
    test::fillDatTable(first, test::archiveTestWelds(5), false);
    importTable(first);
    const qint64 kept = countWelds(*db_, {}).dat;
    // The parent's connection is closed before the fork; it is opened again once the child is
    // gone.
    db_.reset();

    TGridManager big;
    test::fillDatTable(big, test::archiveTestWelds(600, QDate(2024, 2, 1)), true);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child has its own connection and dies by SIGKILL half-way through its import, with
        // rows already written inside the open transaction.
        try {
            auto db = scratch_.open();
            importWelds(*db, kType, kSerial, big, fileSource("big.dat"), [](int done, int) {
                // The child kills itself after 400 welds, with rows already written inside the
                // open transaction.
                if (done == 400) ::kill(::getpid(), SIGKILL);
                return true;
            });
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before the kill";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    db_ = scratch_.open();
    // None of the killed import's rows survive.
    EXPECT_EQ(countWelds(*db_, {}).dat, kept);
    // The archive takes the same import afterwards.
    EXPECT_EQ(importWelds(*db_, kType, kSerial, big, fileSource("big.dat")).added, 600);
}

// The window and the command line use one archive at once: a reader sees the last committed
// state while a writer's import is open, and the writer's welds once it is committed.
TEST_P(ArchiveTest, ReaderAndWriterShareTheArchive) {
    // A second connection reading while the fixture's connection imports.
    auto reader = scratch_.open();
    TGridManager table;
    test::fillDatTable(table, test::archiveTestWelds(50), false);
    ImportCounts counts;
    qint64 seenDuringImport = -1;
    counts = importWelds(*db_, kType, kSerial, table, fileSource("a.dat"), [&](int done, int) {
        // At done == 49 the import's transaction is still open, and the reader sees none of its
        // welds.
        if (done == 49) seenDuringImport = countWelds(*reader, {}).dat;
        return true;
    });
    EXPECT_EQ(seenDuringImport, 0);
    // Once the import has returned, the reader sees all 50 welds.
    EXPECT_EQ(countWelds(*reader, {}).dat, 50);
}

// What only a server does: go away while the program holds a connection.
class ArchiveServerTest : public ArchiveTest {};

TEST_P(ArchiveServerTest, ServerGoneMidWorkGivesAClearError) {
    TGridManager table;
    test::fillDatTable(table, test::archiveTestWelds(10), false);
    importTable(table);
    // Ends, through the admin connection, every server session on the scratch database opened
    // under the program's application name.
    scratch_.adminExec(
        QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1' "
                       "AND application_name = 'FusiondeskX'")
            .arg(scratch_.location().database));
    try {
        queryWelds(*db_, {});
        FAIL() << "a query on a closed connection succeeded";
    } catch (const ArchiveError& e) {
        // The error names the archive location the way it is displayed.
        EXPECT_NE(std::string(e.what()).find(scratch_.location().displayName().toStdString()),
                  std::string::npos)
            << e.what();
    }
}

// Each test of the fixture runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ArchiveTest,
                         ::testing::Values(ArchiveEngine::Sqlite, ArchiveEngine::Postgres),
                         [](const auto& param) { return test::engineName(param.param); });

// The server-only tests run on PostgreSQL alone.
INSTANTIATE_TEST_SUITE_P(Server, ArchiveServerTest, ::testing::Values(ArchiveEngine::Postgres),
                         [](const auto& param) { return test::engineName(param.param); });

TEST(ArchiveFile, DamagedOrForeignFileIsReportedAndLeftUntouched) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray cutDatabase;
    {
        // A real archive cut short after its header page.
        ScratchArchive scratch(ArchiveEngine::Sqlite);
        scratch.open();
        QFile file(scratch.location().path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The first 4096 bytes plus 100 of a real archive, cut off after its header page.
        cutDatabase = file.read(4096 + 100);
    }
    const std::vector<Case> cases = {
        {"a text file", "Operator;Data;\r\nJAN;07-03-2016\r\n"},
        {"a report file", QByteArray("FDX#Zgrzewy01\x00\x0eQV3000MAX 0123\r\n", 31)},
        {"a database cut short", cutDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".sqlite");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ArchiveLocation location;
        location.path = path;
        // Opening each file throws ArchiveError, and the file's bytes are unchanged with no -wal
        // file beside it.
        EXPECT_THROW(ArchiveDatabase db(location), ArchiveError);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes);
        EXPECT_FALSE(QFile::exists(path + "-wal"));
    }
}

TEST(ArchiveLocation, SettingTextNamesAFileOrAServer) {
    // Empty text names Archiwum.sqlite in the given folder.
    const ArchiveLocation empty = parseArchiveLocation({}, QStringLiteral("/home/u/Documents/FusiondeskX/"));
    EXPECT_FALSE(empty.isPostgres());
    EXPECT_EQ(empty.path, QStringLiteral("/home/u/Documents/FusiondeskX/Archiwum.sqlite"));
    // Any other text without a PostgreSQL scheme is taken as a file path as it stands.
    EXPECT_EQ(parseArchiveLocation(QStringLiteral("/srv/welds.sqlite"), {}).path,
              QStringLiteral("/srv/welds.sqlite"));

    const ArchiveLocation server = parseArchiveLocation(
        QStringLiteral("postgresql://welds@db.firma.local:5433/archiwum?sslmode=require"), {});
    EXPECT_TRUE(server.isPostgres());
    EXPECT_EQ(server.user, QStringLiteral("welds"));
    EXPECT_EQ(server.host, QStringLiteral("db.firma.local"));
    EXPECT_EQ(server.port, 5433);
    EXPECT_EQ(server.database, QStringLiteral("archiwum"));
    EXPECT_EQ(server.sslMode, QStringLiteral("require"));
    EXPECT_EQ(parseArchiveLocation(QStringLiteral("postgres://u@h/d"), {}).port, 5432);

    struct Refused {
        const char* text;
        const char* why;
    };
    // A password in the text, a missing user or database, and unknown parameters or sslmode values
    // are all refused.
    for (const Refused& r :
         {Refused{"postgresql://welds:secret@db/archiwum", "password"},
          Refused{"postgresql://db/archiwum", "no user"}, Refused{"postgresql://welds@db/", "no database"},
          Refused{"postgresql://welds@db/a?host=/tmp", "unknown parameter"},
          Refused{"postgresql://welds@db/a?sslmode=maybe", "unknown sslmode"}}) {
        SCOPED_TRACE(r.text);
        try {
            parseArchiveLocation(QString::fromLatin1(r.text), {});
            ADD_FAILURE() << "accepted";
        } catch (const ArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(r.why), std::string::npos) << e.what();
            // The refusal never repeats the password from the text.
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << "the password was repeated";
        }
    }
}

} // namespace
