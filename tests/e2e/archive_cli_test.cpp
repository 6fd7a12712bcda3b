// fusiondesk-cli archive against an SQLite file and the private PostgreSQL server: import of weld
// files with its counts, queries as JSON and as a report file the program reads back, statistics,
// and download --archive from welder-sim.
#include "clirun.h"
#include "core/archive/archivequery.h"
#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/files/datwriter.h"
#include "core/welds/gridmanager.h"
#include "download_testlink.h"
#include "support/archivewelds.h"
#include "support/scratcharchive.h"
#include "workbookreader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <map>

using namespace fdx;
using namespace fdx::e2e;
using fdx::test::ArchiveEngine;
using fdx::test::ArchiveTestWeld;
using fdx::test::ScratchArchive;

namespace {

std::vector<std::string> utf8Record(const TGridManager::Record& record) {
    std::vector<std::string> fields;
    for (const std::string& field : record)
        fields.push_back(cp1250ToUtf8(field));
    return fields;
}

class ArchiveCli : public ::testing::TestWithParam<ArchiveEngine> {
  protected:
    void SetUp() override {
        if (!scratch_.available()) {
            if (ScratchArchive::postgresRequired()) FAIL() << scratch_.why();
            GTEST_SKIP() << scratch_.why();
        }
        if (scratch_.location().isPostgres()) {
            // The server's password as libpq finds it, in a file only its owner reads.
            const QString file = home_.filePath("pgpass");
            QFile pgpass(file);
            ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
            pgpass.write(QStringLiteral("%1:%2:%3:%4:%5\n")
                             .arg(scratch_.location().host)
                             .arg(scratch_.location().port)
                             .arg(scratch_.location().database, scratch_.location().user, scratch_.password())
                             .toUtf8());
            pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            environment_.push_back("PGPASSFILE=" + file.toStdString());
        }
    }

    CliRun run(std::vector<std::string> args) {
        args.push_back("--archive=" + scratch_.settingText().toStdString());
        return runCli(std::move(args), home_, environment_);
    }

    // A report file of the welds, as the window saves a download.
    std::string datFile(const std::string& name, const std::vector<ArchiveTestWeld>& welds,
                        std::string_view welder, const std::function<void(TGridManager&)>& change = {}) {
        TGridManager manager;
        test::fillDatTable(manager, welds, true);
        if (change) change(manager);
        const QString path = home_.filePath(QString::fromStdString(name));
        DatWriter(DatSignature(), LinkKey()).write(path, manager, welder);
        return path.toStdString();
    }

    ScratchArchive scratch_{GetParam()};
    QTemporaryDir home_;
    std::vector<std::string> environment_;
};

TEST_P(ArchiveCli, ImportCountsNewKeptAndConflictingWelds) {
    const auto welds = test::archiveTestWelds(20);
    const std::string first = datFile("first.dat", welds, "QV3000MAX 0123");
    // The same welds again, weld 5 with another fitting resistance.
    const std::string second = datFile("second.dat", welds, "QV3000MAX 0123",
                                       [](TGridManager& m) { m.setRecordVal(20, 4, "7.77"); });
    const CliRun result = run({"archive", "import", first, second});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(first + ": 20 new, 0 already kept, 0 in conflict"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(second + ": 0 new, 19 already kept, 1 in conflict"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Total: 20 new, 19 already kept, 1 in conflict"), std::string::npos)
        << result.out;

    const QJsonObject root = parsed(run({"archive", "query"}).out);
    const QJsonArray archived = root.value("welds").toArray();
    ASSERT_EQ(archived.size(), 21);
    int conflicts = 0;
    for (const QJsonValue& weld : archived) {
        EXPECT_EQ(weld["welder"].toString(), "QV3000MAX 0123");
        conflicts += weld["conflict"].toBool() ? 1 : 0;
    }
    EXPECT_EQ(conflicts, 2);

    // A file that is not a weld file is named, and the others are imported all the same.
    const QString junk = home_.filePath("junk.dat");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no report file here");
    file.close();
    const CliRun mixed = run({"archive", "import", junk.toStdString(), first});
    EXPECT_EQ(mixed.exitCode, 3);
    EXPECT_NE(mixed.err.find("junk.dat"), std::string::npos) << mixed.err;
    EXPECT_NE(mixed.out.find(first + ": 0 new, 20 already kept"), std::string::npos) << mixed.out;
}

TEST_P(ArchiveCli, QueryWritesTheFilteredWeldsAsJsonAndAsAReportFileTheProgramReads) {
    const auto welds = test::archiveTestWelds(60);
    const auto others = test::archiveTestWelds(9, QDate(2024, 1, 3));
    ASSERT_EQ(run({"archive", "import", datFile("a.dat", welds, "QV3000MAX 0123"),
                   datFile("b.dat", others, "QV4MAX 0777")})
                  .exitCode,
              0);
    TGridManager table;
    test::fillDatTable(table, welds, true);
    const QDate from = welds[10].day, to = welds[40].day;
    std::vector<std::vector<std::string>> expected;
    for (std::size_t k = 0; k < welds.size(); ++k)
        if (welds[k].day >= from && welds[k].day <= to && welds[k].operatorName == "EWA WOJCIK")
            expected.push_back(utf8Record(table.GetRecord(static_cast<int>(k))));
    ASSERT_FALSE(expected.empty());

    const std::vector<std::string> filter = {"--from",     from.toString("dd.MM.yyyy").toStdString(),
                                             "--to",       to.toString("dd.MM.yyyy").toStdString(),
                                             "--operator", "EWA WOJCIK"};
    std::vector<std::string> args = {"archive", "query"};
    args.insert(args.end(), filter.begin(), filter.end());
    const CliRun json = run(args);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    std::vector<std::vector<std::string>> got;
    for (const QJsonValue& weld : parsed(json.out).value("welds").toArray()) {
        EXPECT_EQ(weld["source"].toString(), "a.dat");
        EXPECT_EQ(weld["complete"], QJsonValue(true));
        got.push_back(fieldsOf(weld["record"]));
    }
    EXPECT_EQ(got, expected);

    // As a report file: export reads it back into the same records.
    const std::string dat = home_.filePath("query.dat").toStdString();
    args.insert(args.end(), {"--format", "dat", "-o", dat});
    const CliRun written = run(args);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const CliRun exported = runCli({"export", dat}, home_);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const QJsonObject file = parsed(exported.out);
    EXPECT_EQ(file.value("welder").toString(), "QV3000MAX 0123");
    std::vector<std::vector<std::string>> read;
    for (const QJsonValue& record : file.value("records").toArray())
        read.push_back(fieldsOf(record));
    EXPECT_EQ(read, expected);

    // As a spreadsheet workbook: a row per weld, in the archive's order, the welder named.
    args[args.size() - 3] = "xlsx";
    args.back() = home_.filePath("query.xlsx").toStdString();
    const CliRun workbook = run(args);
    ASSERT_EQ(workbook.exitCode, 0) << workbook.err;
    QString error;
    const QJsonObject book = readWorkbook(home_.filePath("query.xlsx"), &error);
    ASSERT_FALSE(book.isEmpty()) << error.toStdString();
    const QJsonArray rows = book.value("rows").toArray();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(expected.size()) + 1);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        auto cells = cellsByTitle(rows[0].toArray(), rows[static_cast<qsizetype>(k) + 1].toArray());
        EXPECT_EQ(cells["Nr zgrzewu"].toArray()[1].toString().toStdString(),
                  std::string(trimmed(expected[k][1])));
        EXPECT_EQ(cells["Operator"], typedCell("s", "EWA WOJCIK"));
    }
    EXPECT_EQ(book.value("welder").toArray()[1].toArray()[1], typedCell("s", "0123"));

    // A weld file holds one welder: a query over two asks which.
    const CliRun both =
        run({"archive", "query", "--format", "dat", "-o", home_.filePath("both.dat").toStdString()});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("--welder"), std::string::npos) << both.err;
    EXPECT_FALSE(QFile::exists(home_.filePath("both.dat")));
    const CliRun one = run({"archive", "query", "--welder", "0777", "--format", "dat", "-o",
                            home_.filePath("one.dat").toStdString()});
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(parsed(runCli({"export", home_.filePath("one.dat").toStdString()}, home_).out)
                  .value("records")
                  .toArray()
                  .size(),
              static_cast<qsizetype>(others.size()));
}

TEST_P(ArchiveCli, QueryShowsTheLatestCorrectionAndItsHistory) {
    const auto welds = test::archiveTestWelds(6);
    ASSERT_EQ(run({"archive", "import", datFile("a.dat", welds, "QV3000MAX 0123")}).exitCode, 0);
    TGridManager table;
    test::fillDatTable(table, welds, true);
    {
        auto db = scratch_.open();
        const WeldIdentity weld = weldIdentity("0123", table.GetRecord(3));
        reviseWeld(*db, weld, RevisedField::Location, QStringLiteral("BUDOWA 9"),
                   QStringLiteral("kierownik"));
        reviseWeld(*db, weld, RevisedField::Location, QStringLiteral("BUDOWA 10"), QStringLiteral("biuro"));
    }
    const CliRun result = run({"archive", "query", "--location", "BUDOWA 10"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QJsonArray found = parsed(result.out).value("welds").toArray();
    ASSERT_EQ(found.size(), 1);
    const std::vector<std::string> record = fieldsOf(found[0]["record"]);
    EXPECT_EQ(record[1], table.GetRecord(3)[1]);
    EXPECT_EQ(record[5], "BUDOWA 10" + std::string(table.GetRecord(3)[5].size() - 9, ' '));
    const QJsonArray revisions = found[0]["revisions"].toArray();
    ASSERT_EQ(revisions.size(), 2);
    EXPECT_EQ(revisions[0]["field"].toString(), "location");
    EXPECT_EQ(revisions[0]["old"].toString().toStdString(), welds[3].location);
    EXPECT_EQ(revisions[0]["new"].toString(), "BUDOWA 9");
    EXPECT_EQ(revisions[0]["user"].toString(), "kierownik");
    EXPECT_EQ(revisions[1]["old"].toString(), "BUDOWA 9");
    EXPECT_EQ(revisions[1]["new"].toString(), "BUDOWA 10");
    // Welds never corrected carry no history.
    EXPECT_FALSE(parsed(run({"archive", "query", "--location", welds[0].location}).out)
                     .value("welds")
                     .toArray()[0]
                     .toObject()
                     .contains("revisions"));
}

TEST_P(ArchiveCli, StatisticsCountWeldsAndFaultyWeldsAsJsonAndTsv) {
    const auto welds = test::archiveTestWelds(90);
    ASSERT_EQ(run({"archive", "import", datFile("a.dat", welds, "QV3000MAX 0123")}).exitCode, 0);
    std::map<std::string, std::pair<int, int>> expected;
    for (const auto& w : welds) {
        if (w.day < welds[30].day) continue;
        auto& [count, faulty] = expected[w.operatorName];
        ++count;
        faulty += w.faulty() ? 1 : 0;
    }
    const std::string from = welds[30].day.toString("dd.MM.yyyy").toStdString();
    const CliRun json = run({"archive", "stats", "--by", "operator", "--from", from, "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject root = parsed(json.out);
    EXPECT_EQ(root.value("by").toString(), "operator");
    std::map<std::string, std::pair<int, int>> got;
    for (const QJsonValue& row : root.value("rows").toArray())
        got[row["key"].toString().toStdString()] = {row["welds"].toInt(), row["faulty"].toInt()};
    EXPECT_EQ(got, expected);

    const CliRun tsv = run({"archive", "stats", "--by", "operator", "--from", from});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    std::string lines = "key\twelds\tfaulty\n";
    for (const auto& [key, counts] : expected)
        lines += key + "\t" + std::to_string(counts.first) + "\t" + std::to_string(counts.second) + "\n";
    EXPECT_EQ(tsv.out, lines);

    EXPECT_EQ(run({"archive", "stats", "--by", "colour"}).exitCode, 2);
    EXPECT_EQ(run({"archive", "query", "--from", "2024-01-01"}).exitCode, 2);
}

// A download is archived as it arrives from the welder, the sample blocks in pieces and one weld
// late; a download that ends early archives the welds that came, marked as such.
TEST_P(ArchiveCli, DownloadArchivesWhatArrived) {
    {
        WelderSimProcess sim({"--welds", "7", "--seed", "3", "--baud", "19200", "--type", "ZDX-400",
                              "--sample-pieces", "3", "--sample-gap", "40", "--late-at", "2", "--late-ms",
                              "700"});
        const CliRun result = run({"download", "--port", sim.devicePath(), "--samples", "-o",
                                   home_.filePath("w.json").toStdString()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.err.find("archived: 7 new, 0 already kept, 0 in conflict"), std::string::npos)
            << result.err;
        const QJsonArray downloaded =
            parsed(slurp(home_.filePath("w.json").toStdString())).value("records").toArray();
        const QJsonArray archived = parsed(run({"archive", "query"}).out).value("welds").toArray();
        ASSERT_EQ(archived.size(), downloaded.size());
        for (qsizetype k = 0; k < archived.size(); ++k) {
            EXPECT_EQ(fieldsOf(archived[k]["record"]), fieldsOf(downloaded[k]));
            EXPECT_EQ(archived[k]["source"].toString(), "download");
        }
    }
    {
        WelderSimProcess sim({"--welds", "7", "--seed", "3", "--baud", "19200", "--type", "ZDX-400",
                              "--silent-after", "3", "--serial", "KX99-0001"});
        const CliRun result = run({"download", "--port", sim.devicePath()});
        EXPECT_EQ(result.exitCode, 3) << result.err;
        EXPECT_NE(result.err.find("archived: 3 new"), std::string::npos) << result.err;
        const QJsonArray archived =
            parsed(run({"archive", "query", "--welder", "KX99-0001"}).out).value("welds").toArray();
        ASSERT_EQ(archived.size(), 3);
        for (const QJsonValue& weld : archived)
            EXPECT_EQ(weld["complete"], QJsonValue(false));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveCli,
                         ::testing::Values(ArchiveEngine::Sqlite, ArchiveEngine::Postgres),
                         [](const auto& param) { return test::engineName(param.param); });

TEST(ArchiveCliSetup, AnArchiveThatCannotBeUsedStopsTheDownloadBeforeTheWelderIsAsked) {
    QTemporaryDir home;
    const QString foreign = home.filePath("notes.sqlite");
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are my notes, not a database\n");
    file.close();
    WelderSimProcess sim({"--welds", "3", "--baud", "19200"});
    const CliRun result =
        runCli({"download", "--port", sim.devicePath(), "--archive=" + foreign.toStdString()}, home);
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_NE(result.err.find("not a weld archive"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_FALSE(sim.waitForLog("TZF", std::chrono::milliseconds(200))) << sim.log();
}

} // namespace
