// The controller test pages (weld memory and Vinculum, the tools of "Barcodes", the display test
// board) in real windows against welder-sim, checked on the frames and raw blocks the simulator
// received, the terminal and the weld table.
#ifdef FDX_WITH_UI
#include "core/common/cp1250.h"
#include "core/welds/columns.h"
#include "servicewindowfixture.h"
#include "ui/common/stringgrid.h"
#include "ui/download/downloadcommands.h"
#include "ui/service/barcodetoolspage.h"
#include "ui/service/memorypage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

using namespace fdx;
using e2e::byteString;
using e2e::hexBytes;
using test::ModalAnswerer;

namespace {
// Adds memory-page helpers to the shared service window fixture, which supplies connect, showPage,
// panel, child, frames, shots and sim.
class ServiceMemoryWindowTest : public e2e::ServiceWindowTest {
  protected:
    // Reads the panel's terminal as plain text; messages are checked by substring or by how the
    // text ends.
    QString terminal() { return child<QTextEdit>(panel(), "Terminal")->toPlainText(); }
    // The raw test board blocks the simulator logged, once count have come.
    std::vector<std::string> rawBlocks(std::size_t count) {
        // Polls the simulator log for up to 3000 ms, re-parsing all raw blocks on each try. On
        // timeout the short list is returned, so the caller's comparison shows what did arrive.
        std::vector<std::string> found;
        (void)QTest::qWaitFor(
            [&] {
                found = e2e::loggedRawBlocks(sim->log());
                return found.size() >= count;
            },
            3000);
        return found;
    }
};
} // namespace

TEST_F(ServiceMemoryWindowTest, APageReadShowsTheLinesAndTheArmLimitIsRefused) {
    connect({"--kind", "arm"});
    showPage("TabSheet10");
    TMemoryPage& page = *panel().memoryPage();
    // Edit2 holds the page number, and CheckBox2 selects the form that puts A before the address
    // in the frame.
    child<QLineEdit>(page, "Edit2")->setText("5");
    child<QCheckBox>(page, "CheckBox2")->setChecked(true);
    child<QPushButton>(page, "BReadPage")->click();
    const auto read = frames("J", 1);
    ASSERT_EQ(read.size(), 1u) << sim->log();
    // substr(3, 5) takes the A and the four address bytes, which are frame positions 5 to 9 in the
    // bench test's counting; page 5 is sent as 00 00 00 05.
    EXPECT_EQ(hexBytes(read[0].substr(3, 5)), hexBytes("A" + byteString({0, 0, 0, 5})));
    EXPECT_TRUE(terminal().contains("[RX]: STRONA 5\n[RX]: 0000: 05 06 07")) << terminal().toStdString();
    // A successful read moves the page field on by one, from 5 to 6.
    EXPECT_EQ(child<QLineEdit>(page, "Edit2")->text(), "6");
    shots(QStringLiteral("service_memory_page"));

    child<QLineEdit>(page, "Edit2")->setText("16777215");
    child<QPushButton>(page, "BReadPage")->click();
    EXPECT_TRUE(terminal().endsWith("16777215 - jest za duża!")) << terminal().toStdString();
    // A refused page leaves the field as it was typed.
    EXPECT_EQ(child<QLineEdit>(page, "Edit2")->text(), "16777215");
    // The weld page read goes next: the refused page never went out.
    child<QLineEdit>(page, "Edit1")->setText("3");
    child<QPushButton>(page, "BReadWeldPage")->click();
    // Exactly two J frames means the refused page added none and the weld page read is the second.
    const auto after = frames("J", 2);
    ASSERT_EQ(after.size(), 2u) << sim->log();
    EXPECT_EQ(hexBytes(after[1].substr(3, 5)), hexBytes("A" + byteString({0, 0, 3, 0})));
    // Weld 3 goes out as 00 00 03 00, the same bytes the command line prints.
    EXPECT_TRUE(terminal().contains("Strona: 48\nSending: 0x00 0x00 0x03 0x00")) << terminal().toStdString();
}

TEST_F(ServiceMemoryWindowTest, ANonNumberIsNamedAndSerialFlashEraseAsksFirst) {
    connect({"--kind", "arm"});
    showPage("TabSheet10");
    TMemoryPage& page = *panel().memoryPage();
    // 1x is not a number and Edit13 is emptied, so both the weld read and the VD save stop at a
    // message naming the field and its range.
    child<QLineEdit>(page, "Edit1")->setText("1x");
    child<QLineEdit>(page, "Edit13")->setText("");
    {
        // Answers the message boxes opened while it lives with the given button and records their
        // texts in order.
        ModalAnswerer ok(QMessageBox::Ok);
        child<QPushButton>(page, "BReadWeld")->click();
        child<QPushButton>(page, "BSaveVD")->click();
        EXPECT_EQ(ok.texts, (QStringList{"This field must hold a number: weld number (0–9999)",
                                         "This field must hold a number: Number of welds made "
                                         "(LiczbaZgrzewow) (0–9999)"}));
    }
    {
        // Answering No to the erase question must send nothing.
        ModalAnswerer no(QMessageBox::No);
        child<QPushButton>(page, "BSfErase")->click();
        ASSERT_EQ(no.texts.size(), 1);
        EXPECT_TRUE(no.texts[0].contains("erase the welder's serial flash")) << no.texts[0].toStdString();
    }
    child<QLineEdit>(page, "Edit14")->setText("77");
    // 77 in Edit14 is a valid counter, so a VE frame goes out.
    child<QPushButton>(page, "BSaveVE")->click();
    {
        ModalAnswerer yes(QMessageBox::Yes);
        child<QPushButton>(page, "BSfErase")->click();
    }
    // Only what was allowed went out, in order: the counter, then the erase after "Yes".
    ASSERT_EQ(frames("VF", 1).size(), 1u) << sim->log();
    std::vector<std::string> sent;
    // Keeps the two-letter start of every VD, VE, VF and O frame in arrival order. The refused
    // weld read would have appeared as O and the refused save as VD.
    for (const std::string& body : e2e::loggedFrames(sim->log()))
        if (body.starts_with("VD") || body.starts_with("VE") || body.starts_with("VF") ||
            body.starts_with("O"))
            sent.push_back(body.substr(0, 2));
    EXPECT_EQ(sent, (std::vector<std::string>{"VE", "VF"})) << sim->log();
}

TEST_F(ServiceMemoryWindowTest, TheCellEditorWritesThePaddedValueAndTheSelectionStays) {
    // Six generated welds, with a fixed seed for the simulator.
    connect({"--kind", "arm", "--welds", "6", "--seed", "7"});
    {
        ModalAnswerer answers(QMessageBox::Ok);
        // Downloads the welds into the table, answering its messages with Ok.
        windows->downloads().SBPobierzZgrzewyDoTabeliClick();
    }
    TGridManager& manager = windows->MForm().gridManager();
    ASSERT_EQ(manager.RecordCount(), 6);
    const int column = datPosition(COL_OPERATOR);
    // Puts the grid's current cell on row 2 of the operator column; later checks require the cell
    // editor to leave it there.
    windows->grid().setCurrentCell(column, 2);
    showPage("TabSheet11");
    TBarcodeToolsPage& tools = *panel().barcodeToolsPage();
    auto* row = child<QLineEdit>(tools, "EditWiersz");
    // Three steps down from 2 would reach -1, but the row field stops at 1.
    for (int k = 0; k < 3; ++k)
        child<QPushButton>(tools, "BMinusWiersz")->click();
    EXPECT_EQ(row->text(), "1") << "never below 1";
    child<QPushButton>(tools, "BPlusWiersz")->click();
    child<QPushButton>(tools, "BPlusWiersz")->click();
    // Row 3 of the editor addresses record index 2, which the grid shows on its row 3, as the
    // checks after the save show.
    ASSERT_EQ(row->text(), "3");
    child<QLineEdit>(tools, "EditCol")->setText(QString::number(column));
    const QString before = QString::fromStdString(manager.getValByColIndex(column, 2));
    const int length = static_cast<int>(before.size());
    ASSERT_GT(length, 2) << before.toStdString();
    // The length label shows the length of the cell's current value, which must exceed 2 so that
    // two letters leave some padding.
    EXPECT_EQ(child<QLabel>(tools, "StaticTextValLength")->text(), QString::number(length));
    auto* value = child<QLineEdit>(tools, "EditCellVal");
    value->setText("AB");
    // Save and next writes the value, moves the row field on by one and keeps the typed text
    // selected for the next cell.
    child<QPushButton>(tools, "BCellSaveNext")->click();

    // The value is right-aligned to the old length with leading blanks; for a length of 6, AB is
    // written as four spaces followed by AB.
    const QString padded = QString(length - 2, QLatin1Char(' ')) + "AB";
    EXPECT_EQ(QString::fromStdString(manager.getValByColIndex(column, 2)), padded);
    EXPECT_EQ(windows->grid().Cell(column, 3), padded.toStdString());
    EXPECT_NE(QString::fromStdString(manager.getValByColIndex(column, 1)), padded)
        << "the weld above is as it was";
    EXPECT_EQ(row->text(), "4");
    EXPECT_EQ(value->selectedText(), "AB");
    EXPECT_EQ(windows->grid().currentRow(), 2) << "the selected weld stays selected";
    EXPECT_TRUE(windows->MForm().unsavedChanges()) << "closing the program asks to save the edit";

    // A Polish text goes into the record as the welder's Windows-1250 bytes, read back as written.
    const int nextLength = child<QLabel>(tools, "StaticTextValLength")->text().toInt();
    ASSERT_GT(nextLength, 4);
    value->setText(QStringLiteral("ŁÓDŹ"));
    child<QPushButton>(tools, "BCellSave")->click();
    const QString written = QString(nextLength - 4, QLatin1Char(' ')) + QStringLiteral("ŁÓDŹ");
    // The record holds the CP1250 encoding of the padded text: nextLength − 4 leading blanks and
    // the four letters.
    EXPECT_EQ(manager.getValByColIndex(column, 3), toCp1250(written));
    EXPECT_EQ(fromCp1250(manager.getValByColIndex(column, 2)), padded) << "the weld above is as it was";
    EXPECT_EQ(child<QLabel>(tools, "StaticTextValLength")->text(), QString::number(nextLength))
        << "the length counts characters, not UTF-8 bytes";

    // A row the table has not got: a message, nothing written.
    row->setText("99");
    // Row 99 is outside the six-weld table, so only the message appears.
    ModalAnswerer ok(QMessageBox::Ok);
    child<QPushButton>(tools, "BCellSave")->click();
    EXPECT_EQ(ok.texts, QStringList{QStringLiteral("The weld table has no such cell: 99 / %1").arg(column)});
    // Clears the edit flag so that closing the windows after the test does not ask to save.
    windows->MForm().setUnsavedChanges(false);
}

TEST_F(ServiceMemoryWindowTest, WeldParameterChangeAndScannerTest) {
    connect({"--kind", "arm"});
    showPage("TabSheet11");
    TBarcodeToolsPage& tools = *panel().barcodeToolsPage();
    // Weld 300 and value 1000 are set but no register is chosen, so the first click only asks for
    // one.
    child<QLineEdit>(tools, "ModyfZgrzew")->setText("300");
    child<QLineEdit>(tools, "ModyfVal")->setText("1000");
    {
        ModalAnswerer ok(QMessageBox::Ok);
        child<QPushButton>(tools, "BModyfikuj")->click();
        EXPECT_EQ(ok.texts, QStringList{"Choose a register"});
    }
    auto* index = child<QComboBox>(tools, "ModyfIndex");
    // The register list has 44 entries; the chosen index, 9 for Srednica1, is the register byte
    // that gets sent.
    ASSERT_EQ(index->count(), 44);
    index->setCurrentIndex(9);
    EXPECT_EQ(index->currentText(), "Srednica1");
    child<QPushButton>(tools, "BModyfikuj")->click();
    const auto change = frames(std::string("V6\x0C", 3), 1);
    ASSERT_EQ(change.size(), 1u) << sim->log();
    // The V6 0C frame carries weld 300 as 01 2C, register 09 and value 1000 as 03 E8.
    EXPECT_EQ(hexBytes(change[0].substr(3, 5)), hexBytes(byteString({0x01, 0x2C, 9, 0x03, 0xE8})));

    // The code picked in ComboBox3 is passed to the simulator as a scan, and the simulator logs
    // it.
    child<QComboBox>(tools, "ComboBox3")->setCurrentText("123456789012345678901236");
    child<QPushButton>(tools, "BScannerSend")->click();
    EXPECT_TRUE(sim->waitForLog("scanned code 123456789012345678901236")) << sim->log();
}

TEST_F(ServiceMemoryWindowTest, TestBoardPagesWriteTheirBlocksAndThePortButtonsSaySo) {
    connect({"--kind", "arm"});
    showPage("TabSheet19");
    auto* prescaler = child<QSlider>(panel(), "TBPrescaler");
    // The slider value 1000 goes out as $TIMP 03 E8 when BSetPrescaler is clicked.
    prescaler->setValue(1000);
    child<QPushButton>(panel(), "BSetPrescaler")->click();
    auto* period = child<QSlider>(panel(), "TBPeriod");
    // EARRMax sets the period slider's maximum; an entry that is not a number keeps the last valid
    // maximum, 500.
    child<QLineEdit>(panel(), "EARRMax")->setText("500");
    EXPECT_EQ(period->maximum(), 500);
    child<QLineEdit>(panel(), "EARRMax")->setText("5x0");
    EXPECT_EQ(period->maximum(), 500) << "a non-number is ignored";
    showPage("TSLCD");
    child<QSlider>(panel(), "TBContrast")->setValue(37);
    // The contrast slider sends its block without any button, so three blocks come from three
    // actions: prescaler, contrast 37 and toggling pin 5 of port G.
    child<QPushButton>(panel(), "BPinPORTG5")->click();
    shots(QStringLiteral("service_lcd"));
    // The three blocks must arrive in the order of the actions.
    EXPECT_EQ(rawBlocks(3), (std::vector<std::string>{hexBytes("$TIMP" + byteString({0x03, 0xE8}) + "\r\n"),
                                                      hexBytes("$LCDC" + byteString({37}) + "\r\n"),
                                                      hexBytes("$PINTG" + byteString({5}) + "\r\n")}))
        << sim->log();
    EXPECT_TRUE(terminal().contains("LCD contrast set to: 37\nToggle PortG: Pin5"))
        << terminal().toStdString();

    // The port buttons act on the line the program already holds. Opening it again reports that it
    // is open, the first close closes it, the second close reports it already closed, and the last
    // open names the device path.
    child<QComboBox>(panel(), "CBCOM")->setCurrentText(QString::fromStdString(sim->devicePath()));
    child<QPushButton>(panel(), "BOpenPort")->click();
    child<QPushButton>(panel(), "BClosePort")->click();
    child<QPushButton>(panel(), "BClosePort")->click();
    child<QPushButton>(panel(), "BOpenPort")->click();
    EXPECT_TRUE(terminal().endsWith("Comm already open!\nPort closed.\nPort alredy closed!\n" +
                                    QString::fromStdString(sim->devicePath()) + " opened."))
        << terminal().toStdString();
}
#endif
