// The weld archive in the window: a download archived as it ends, the question before the
// welder's memory is erased, the archive window's query opening in the main table and its
// statistics page, against welder-sim and a real archive (SQLite, and the private PostgreSQL
// server for the query).
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "core/archive/archiveimport.h"
#include "core/archive/archivequery.h"
#include "core/archive/archivesettings.h"
#include "core/welds/columns.h"
#include "support/archivewelds.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/scratcharchive.h"
#include "support/testapplication.h"
#include "ui/archive/archivecommands.h"
#include "ui/archive/archivesettingspage.h"
#include "ui/archive/formarchiwum.h"
#include "ui/common/stringgrid.h"
#include "ui/download/downloadcommands.h"
#include "ui/link/connectioncontroller.h"
#include "ui/shell/mainform.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldtableview.h"
#include "welder_sim_harness.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace fdx;
using test::application;
using test::ArchiveEngine;
using test::ModalAnswerer;
using test::ScratchArchive;

namespace {

class ArchiveWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("HOME", dir.path().toUtf8());
        EventLog::setFolder(dir.path());
    }
    void TearDown() override {
        test::closeProgramWindows(windows);
        sim.reset();
    }
    void open(const QByteArray& settings) {
        QFile ini(dir.filePath("FusiondeskX.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\nLanguage=1\n" + settings);
        ini.close();
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
    }
    void connect(std::vector<std::string> options, const QByteArray& settings = {}) {
        options.insert(options.end(), {"--baud", "19200", "--handshake-info", "full"});
        sim = std::make_unique<e2e::WelderSimProcess>(options);
        open(settings);
        ModalAnswerer ok(QMessageBox::Ok);
        ASSERT_TRUE(windows->connection().search({sim->devicePath()}));
    }
    TMForm& form() { return windows->MForm(); }
    // The archive the window uses by default: in the working folder.
    std::unique_ptr<ArchiveDatabase> workingArchive() {
        ArchiveLocation location;
        QDir().mkpath(TSettings::GetWorkingDirectory());
        location.path = QDir(TSettings::GetWorkingDirectory()).filePath(kDefaultArchiveFile);
        return std::make_unique<ArchiveDatabase>(location);
    }

    QTemporaryDir dir;
    std::unique_ptr<e2e::WelderSimProcess> sim;
    std::unique_ptr<AppWindows> windows;
};

// The samples arrive in pieces, one weld late: the download ends, and its welds are in the
// archive without a word; the erase then asks nothing of the archive, which holds them all.
TEST_F(ArchiveWindowTest, DownloadIsArchivedAndAnEraseOfArchivedWeldsAsksOnlyTheErase) {
    connect({"--welds", "6", "--seed", "5", "--sample-pieces", "3", "--sample-gap", "30", "--late-at", "3",
             "--late-ms", "600"});
    {
        ModalAnswerer answers(QMessageBox::Ok, true);
        windows->downloads().SBPobierzZgrzewyDoTabeliClick();
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    }
    ASSERT_EQ(form().gridManager().RecordCount(), 6);
    const auto archived = queryWelds(*workingArchive(), {});
    ASSERT_EQ(archived.size(), 6U);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(archived[static_cast<std::size_t>(r)].record, form().gridManager().GetRecord(r));

    ModalAnswerer yes(QMessageBox::Yes);
    windows->downloads().SBUsunZgrzewyClick();
    EXPECT_EQ(yes.texts,
              QStringList({"Are you sure you want to erase welders' memory?", "Welder's memory erased!"}));
}

TEST_F(ArchiveWindowTest, EraseOffersToArchiveTheWeldsTheArchiveLacks) {
    connect({"--welds", "5", "--seed", "2"}, "ArchiveDownloads=0\n");
    {
        ModalAnswerer answers(QMessageBox::Ok);
        windows->downloads().SBPobierzZgrzewyDoTabeliClick();
    }
    ASSERT_EQ(form().gridManager().RecordCount(), 5);
    EXPECT_TRUE(queryWelds(*workingArchive(), {}).empty()) << "archiving was off";
    form().settings().SetValue(QLatin1String(kArchiveDownloadsKey), QStringLiteral("1"));
    {
        // Cancel at the archive's question: nothing is archived, nothing erased.
        ModalAnswerer cancel(QMessageBox::Cancel);
        windows->downloads().SBUsunZgrzewyClick();
        ASSERT_EQ(cancel.texts.size(), 1);
        EXPECT_TRUE(
            cancel.texts[0].startsWith("5 of the 5 welds of this welder in the table are not in the archive"))
            << cancel.texts[0].toStdString();
    }
    EXPECT_TRUE(queryWelds(*workingArchive(), {}).empty());
    ModalAnswerer yes(QMessageBox::Yes);
    windows->downloads().SBUsunZgrzewyClick();
    ASSERT_EQ(yes.texts.size(), 4) << yes.texts.join('|').toStdString();
    EXPECT_EQ(yes.texts[1], "Welds archived: 5 new, 0 already kept, 0 in conflict.");
    EXPECT_EQ(yes.texts[2], "Are you sure you want to erase welders' memory?");
    EXPECT_EQ(queryWelds(*workingArchive(), {}).size(), 5U);
}

TEST_F(ArchiveWindowTest, EraseWithoutTheWeldsInTheTableOffersToDownloadThemFirst) {
    connect({"--welds", "4", "--seed", "7"});
    ModalAnswerer answers(QMessageBox::No);
    answers.buttons = {QMessageBox::Yes, QMessageBox::No};
    windows->downloads().SBUsunZgrzewyClick();
    ASSERT_GE(answers.texts.size(), 2) << answers.texts.join('|').toStdString();
    EXPECT_TRUE(answers.texts[0].startsWith("This welder's welds are not in the table"));
    // Yes downloaded them (and so archived them); No then kept the memory.
    EXPECT_EQ(answers.texts.back(), "Are you sure you want to erase welders' memory?");
    EXPECT_EQ(form().gridManager().RecordCount(), 4);
    EXPECT_EQ(queryWelds(*workingArchive(), {}).size(), 4U);
}

// The settings page writes where the archive is and whether downloads go into it; an address with
// a password and a password without a keyring are refused, and no secret reaches the settings file.
TEST_F(ArchiveWindowTest, SettingsPageSavesTheArchiveAndKeepsSecretsOutOfTheSettingsFile) {
    open({});
    windows->archive().ArchiwumClick();
    auto* page = windows->archive().window().findChild<TArchiveSettingsPage*>();
    ASSERT_TRUE(page);
    windows->archive().window().pages()->setCurrentWidget(page);
    const QString file = dir.filePath("company/welds.sqlite");
    QDir().mkpath(dir.filePath("company"));
    const auto iniText = [this] {
        QFile ini(dir.filePath("FusiondeskX.INI"));
        return ini.open(QIODevice::ReadOnly) ? QString::fromUtf8(ini.readAll()) : QString();
    };
    page->locationEdit()->setText(file);
    page->downloadsBox()->setChecked(false);
    {
        ModalAnswerer answers(QMessageBox::Ok);
        EXPECT_TRUE(page->SBSaveClick());
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    }
    EXPECT_TRUE(iniText().contains("ArchiveDatabase=" + file)) << iniText().toStdString();
    EXPECT_TRUE(iniText().contains("ArchiveDownloads=0"));
    EXPECT_TRUE(QFile::exists(file)) << "the check made the archive";
    EXPECT_EQ(page->stateLabel()->text(), "The archive is ready: " + file);

    struct Refused {
        QString location;
        QString password;
        const char* why;
    };
    for (const Refused& r :
         {Refused{"postgresql://welds:secret@db.local/archiwum", {}, "holds a password"},
          Refused{"postgresql://welds@db.local/archiwum", "secret", "No system keyring answers"}}) {
        page->locationEdit()->setText(r.location);
        page->passwordEdit()->setText(r.password);
        ModalAnswerer answers(QMessageBox::Ok);
        EXPECT_FALSE(page->SBSaveClick());
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_TRUE(answers.texts[0].contains(r.why)) << answers.texts[0].toStdString();
        EXPECT_FALSE(answers.texts[0].contains("secret@")) << "the password was repeated";
        EXPECT_TRUE(iniText().contains("ArchiveDatabase=" + file)) << "the settings stay as they were";
        EXPECT_FALSE(iniText().contains("secret"));
    }
}

class ArchiveQueryWindowTest : public ArchiveWindowTest, public ::testing::WithParamInterface<ArchiveEngine> {
  protected:
    void SetUp() override {
        ArchiveWindowTest::SetUp();
        if (!scratch.available()) {
            if (ScratchArchive::postgresRequired()) FAIL() << scratch.why();
            GTEST_SKIP() << scratch.why();
        }
        auto db = scratch.open();
        TGridManager table;
        test::fillDatTable(table, welds, true);
        importWelds(*db, QStringLiteral("QV3000MAX"), QStringLiteral("0123"), table,
                    {.kind = ImportSource::Kind::File,
                     .name = QStringLiteral("a.dat"),
                     .complete = true,
                     .user = {}});
        test::fillDatTable(table, test::archiveTestWelds(30, QDate(2024, 1, 10)), true);
        importWelds(*db, QStringLiteral("ZDX-400"), QStringLiteral("KX-7"), table,
                    {.kind = ImportSource::Kind::Download, .name = {}, .complete = true, .user = {}});
        // The server's password as the keyring would give it: no keyring runs here, so libpq's file.
        if (scratch.location().isPostgres()) {
            QFile pgpass(dir.filePath("pgpass"));
            ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
            pgpass.write(QStringLiteral("*:*:*:*:%1\n").arg(scratch.password()).toUtf8());
            pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            qputenv("PGPASSFILE", dir.filePath("pgpass").toUtf8());
        }
        open("ArchiveDatabase=" + scratch.settingText().toUtf8() + "\n");
        ASSERT_FALSE(HasFatalFailure());
        window = &windows->archive().window();
        windows->archive().ArchiwumClick();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override {
        qunsetenv("PGPASSFILE");
        ArchiveWindowTest::TearDown();
    }

    ScratchArchive scratch{GetParam()};
    std::vector<test::ArchiveTestWeld> welds = test::archiveTestWelds(90);
    TFormArchiwum* window = nullptr;
};

TEST_P(ArchiveQueryWindowTest, QueryOpensInTheTableAsAnArchiveQuery) {
    // The choices come from the archive.
    EXPECT_GE(window->operatorBox()->findText("EWA WOJCIK"), 1);
    EXPECT_GE(window->welderBox()->findText("ZDX-400 KX-7"), 1);
    window->fromBox()->setChecked(true);
    window->fromDate()->setDate(welds[15].day);
    window->toBox()->setChecked(true);
    window->toDate()->setDate(welds[60].day);
    window->welderBox()->setCurrentIndex(window->welderBox()->findText("QV3000MAX 0123"));
    window->operatorBox()->setCurrentText("EWA WOJCIK");
    std::vector<std::string> expected;
    for (const auto& w : welds)
        if (w.day >= welds[15].day && w.day <= welds[60].day && w.operatorName == "EWA WOJCIK")
            expected.push_back(test::archiveTestRow(w).substr(0, 4));
    ASSERT_FALSE(expected.empty());

    ASSERT_TRUE(window->ButtonSzukajClick());
    EXPECT_EQ(window->foundLabel()->text(), QStringLiteral("Welds found: %1").arg(expected.size()));
    {
        ModalAnswerer answers(QMessageBox::Ok);
        QTest::mouseClick(window->findChild<QPushButton*>("ButtonOtworz"), Qt::LeftButton);
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    }
    TGridManager& manager = form().gridManager();
    ASSERT_EQ(manager.RecordCount(), static_cast<int>(expected.size()));
    for (int r = 0; r < manager.RecordCount(); ++r)
        EXPECT_EQ(manager.getRecordVal(1, r), expected[static_cast<std::size_t>(r)]);
    EXPECT_TRUE(manager.HasSampleSeries());
    EXPECT_EQ(windows->grid().currentRow(), 1) << "the first weld of the query is selected";
    EXPECT_TRUE(form().windowTitle().contains("Archive query")) << form().windowTitle().toStdString();
    EXPECT_TRUE(form().windowTitle().contains("EWA WOJCIK")) << form().windowTitle().toStdString();
    EXPECT_EQ(form().statusText(StatusPanel::Welder), "QV3000MAX 0123");
    EXPECT_FALSE(form().unsavedChanges());

    // An archive that cannot be reached: the message, and the table keeps what it showed.
    form().settings().SetValue(QLatin1String(kArchiveDatabaseKey),
                               QStringLiteral("postgresql://nobody@127.0.0.1:9/none"));
    window->operatorBox()->setCurrentText("ANNA NOWAK");
    {
        ModalAnswerer ok(QMessageBox::Ok);
        EXPECT_FALSE(window->ButtonOtworzClick());
        ASSERT_EQ(ok.texts.size(), 1);
        EXPECT_TRUE(ok.texts[0].startsWith("The archive cannot be used:")) << ok.texts[0].toStdString();
    }
    EXPECT_EQ(manager.RecordCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(windows->grid().currentRow(), 1);
}

TEST_P(ArchiveQueryWindowTest, StatisticsPageCountsAndExports) {
    window->welderBox()->setCurrentIndex(window->welderBox()->findText("QV3000MAX 0123"));
    window->dimensionBox()->setCurrentIndex(3); // by operator
    window->pages()->setCurrentIndex(1);
    QTableWidget* table = window->statisticsTable();
    std::map<std::string, std::pair<int, int>> expected;
    for (const auto& w : welds) {
        auto& [count, faulty] = expected[w.operatorName];
        ++count;
        faulty += w.faulty() ? 1 : 0;
    }
    ASSERT_EQ(table->rowCount(), static_cast<int>(expected.size()));
    std::map<std::string, std::pair<int, int>> shown;
    for (int r = 0; r < table->rowCount(); ++r)
        shown[table->item(r, 0)->text().toStdString()] = {table->item(r, 1)->text().toInt(),
                                                          table->item(r, 2)->text().toInt()};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(window->chartView()->chart()->series().size(), 1);

    ASSERT_TRUE(window->exportCsv(dir.filePath("stats.csv")));
    QFile csv(dir.filePath("stats.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<int>(expected.size()) + 1);
    const auto& [firstKey, firstCounts] = *expected.begin();
    EXPECT_EQ(lines[1], QStringLiteral("\"%1\";%2;%3;%4")
                            .arg(QString::fromStdString(firstKey))
                            .arg(firstCounts.first)
                            .arg(firstCounts.second)
                            .arg(100.0 * firstCounts.second / firstCounts.first, 0, 'f', 1));
    ASSERT_TRUE(window->exportPng(dir.filePath("stats.png")));
    QImage png(dir.filePath("stats.png"));
    EXPECT_FALSE(png.isNull());
    EXPECT_GT(png.width(), 300);
}

// A correction of the operator in the table goes into the archive as a revision: the next query
// shows the new operator, the history the old one and who changed it.
TEST_P(ArchiveQueryWindowTest, CorrectionInTheTableIsKeptAsARevision) {
    window->welderBox()->setCurrentIndex(window->welderBox()->findText("QV3000MAX 0123"));
    window->operatorBox()->setCurrentText("ANNA NOWAK");
    ASSERT_TRUE(window->ButtonOtworzClick());
    TGridManager& manager = form().gridManager();
    ASSERT_GT(manager.RecordCount(), 2);
    const TGridManager::Record corrected = manager.GetRecord(1);
    windows->grid().setCurrentCell(datPosition(COL_OPERATOR), 2);
    ASSERT_EQ(windows->grid().currentRow(), 2);
    QLineEdit* operatorBox = windows->PanelZgrzewu()->editOperator();
    windows->table().startEdit(operatorBox);
    operatorBox->setText("MAREK ZIELINSKI");
    {
        ModalAnswerer answers(QMessageBox::Ok);
        windows->table().DisableEditWindow(operatorBox);
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    }
    auto db = scratch.open();
    const auto found = queryWelds(*db, {.operatorName = QStringLiteral("MAREK ZIELINSKI")});
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].record[1], corrected[1]);
    EXPECT_EQ(found[0].record[4], manager.GetRecord(1)[4]) << "the table and the archive show the same field";
    const auto history = weldHistory(*db, weldIdentity("0123", corrected));
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0].oldValue, "ANNA NOWAK");
    EXPECT_EQ(history[0].newValue, "MAREK ZIELINSKI");
    EXPECT_EQ(history[0].user, computerUser());
}

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveQueryWindowTest,
                         ::testing::Values(ArchiveEngine::Sqlite, ArchiveEngine::Postgres),
                         [](const auto& param) { return test::engineName(param.param); });

} // namespace
#endif
