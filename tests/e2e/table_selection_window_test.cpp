// The weld the user picked in the table across a new download from welder-sim: it stays selected
// on its new row while the welder still holds it, and no weld is selected once it does not.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "core/welds/columns.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "ui/common/stringgrid.h"
#include "ui/download/downloadcommands.h"
#include "ui/download/downloaddialogs.h"
#include "ui/link/connectioncontroller.h"
#include "ui/shell/mainform.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldtableview.h"
#include "welder_sim_harness.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fdx;

using test::application;
using test::ModalAnswerer;

namespace {
class TableSelectionWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
    }
    void TearDown() override {
        test::closeProgramWindows(windows);
        sim.reset();
    }
    // The same window connects to a new simulator.
    void connectTo(std::vector<std::string> options) {
        options.insert(options.end(), {"--baud", "19200", "--handshake-info", "full"});
        sim = std::make_unique<e2e::WelderSimProcess>(options);
        ModalAnswerer search(QMessageBox::Ok);
        ASSERT_TRUE(windows->connection().search({sim->devicePath()}));
    }
    void download() {
        ModalAnswerer answers(QMessageBox::Ok);
        windows->downloads().SBPobierzZgrzewyDoTabeliClick();
        ASSERT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    }
    void downloadFrom(const std::vector<std::string>& options) {
        connectTo(options);
        download();
    }
    TMForm& form() { return windows->MForm(); }
    StringGrid& grid() { return windows->grid(); }
    QString panelWeldNumber() { return windows->PanelZgrzewu()->findChild<QLabel*>("LNrZgrzewu")->text(); }

    QTemporaryDir dir;
    std::unique_ptr<e2e::WelderSimProcess> sim;
    std::unique_ptr<AppWindows> windows;
};
} // namespace

TEST_F(TableSelectionWindowTest, ADownloadKeepsThePickedWeldOrSelectsNone) {
    downloadFrom({"--welds", "12", "--seed", "7"});
    ASSERT_EQ(form().gridManager().RecordCount(), 12);
    grid().setCurrentCell(datPosition(COL_OPERATOR), 8);
    ASSERT_EQ(panelWeldNumber(), "0008");

    // The same welds, but weld 3 answers CRCERROR0: weld 8 is on row 7 now.
    downloadFrom({"--welds", "12", "--seed", "7", "--crc-error-at", "3"});
    ASSERT_EQ(form().gridManager().RecordCount(), 11);
    EXPECT_EQ(grid().currentRow(), 7);
    EXPECT_EQ(grid().Cell(datPosition(COL_NR_ZGRZEWU), 7), "0008");
    EXPECT_EQ(panelWeldNumber(), "0008");
    EXPECT_TRUE(grid().selectionModel()->isRowSelected(6, {}));

    // Another welder's welds: none of them is the picked one.
    downloadFrom({"--welds", "12", "--seed", "99"});
    ASSERT_EQ(form().gridManager().RecordCount(), 12);
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(panelWeldNumber(), "");
    QLineEdit* operatorBox = windows->PanelZgrzewu()->editOperator();
    windows->table().startEdit(operatorBox);
    EXPECT_TRUE(operatorBox->isReadOnly()) << "no weld is selected: nothing to edit";

    // A weld clicked while the rows still come in is the one selected when the table is drawn.
    connectTo({"--welds", "12", "--seed", "42"});
    QTimer click;
    QObject::connect(&click, &QTimer::timeout, [&] {
        const int rows = form().gridManager().RecordCount();
        if (!windows->FPobieranieDanych().isVisible() || rows < 6 || rows >= 12) return;
        click.stop();
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {},
                          grid().visualRect(grid().model()->index(2, datPosition(COL_OPERATOR))).center());
    });
    click.start(5);
    download();
    ASSERT_FALSE(click.isActive()) << "the click came while the rows came in";
    EXPECT_EQ(grid().currentRow(), 3);
    EXPECT_EQ(grid().Cell(datPosition(COL_NR_ZGRZEWU), 3), "0003");
    EXPECT_EQ(panelWeldNumber(), "0003");
}
#endif
