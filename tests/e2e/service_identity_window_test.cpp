// The service pages of the welder's identity, the nameplate window, the ADC page and the remote
// keypad in real windows against welder-sim, checked on the frames the simulator received.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/service/keypadexchange.h"
#include "pdftext.h"
#include "servicewindowfixture.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "ui/link/connectioncontroller.h"
#include "ui/print/previewform.h"
#include "ui/print/reportpainter.h"
#include "ui/service/adcpage.h"
#include "ui/service/formkeypad.h"
#include "ui/service/identitypage.h"
#include "ui/service/panelserwisowy.h"
#include "ui/service/tabliczka.h"
#include "ui/shell/mainform.h"
#include "welder_sim_harness.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace fdx;
using test::ModalAnswerer;

namespace {
// Builds a string of raw byte values, so frame payloads compare as std::string; for example {0, 5}
// gives the two bytes 0x00 and 0x05.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values)
        out += static_cast<char>(v);
    return out;
}

class ServiceIdentityWindowTest : public e2e::ServiceWindowTest {
  protected:
    // Does nothing unless FDX_SHOT_DIR is set; the 200 ms wait lets pending paints land before the
    // grab, which is saved as <name>.png in that directory.
    void shot(QWidget& window, const QString& name) {
        if (const char* shots = std::getenv("FDX_SHOT_DIR")) {
            QTest::qWait(200);
            window.grab().save(QString::fromLocal8Bit(shots) + '/' + name + QStringLiteral(".png"));
        }
    }
    // setCurrentIndex does not emit activated, which Qt emits only for user picks, so the signal
    // is emitted by hand to run the plate's handlers as a real choice would; an item that is
    // absent fails the helper.
    void choose(TFTabliczka& plate, NameplateModel::Box box, const QString& item) {
        QComboBox* combo = plate.box(box);
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
};
} // namespace

TEST_F(ServiceIdentityWindowTest, IdentityTabSendsTheModelAndDatesAndRefusesANonNumber) {
    connect();
    showPage("TabSheet3");
    TIdentityPage& page = *panel().identityPage();
    auto* models = child<QComboBox>(page, "CBNazwaZgrzewarki");
    {
        // The answerer clicks Ok on each message box and keeps its text; with no model chosen,
        // BSetModel warns once and sends nothing, so only one N frame is found later.
        ModalAnswerer ok(QMessageBox::Ok);
        child<QPushButton>(page, "BSetModel")->click();
        EXPECT_EQ(ok.texts, QStringList{"Choose the welder's name!"});
    }
    // Index 13 comes back as byte 23 of the N frame, whose first 8 characters are "NQV90MAX".
    models->setCurrentIndex(13);
    child<QPushButton>(page, "BSetModel")->click();
    child<QLineEdit>(page, "Edit26")->setText("5");
    child<QLineEdit>(page, "Edit27")->setText("3");
    child<QLineEdit>(page, "Edit28")->setText("2021");
    // The calibration date 5, 3, 2021 goes out one decimal digit per byte from offset 2:
    // 0,5,0,3,2,0,2,1.
    child<QPushButton>(page, "BSendCalibration")->click();
    // "1x" is refused with a message naming the field, and only the later sale, with today's date,
    // reaches the simulator.
    child<QLineEdit>(page, "Edit29")->setText("1x");
    {
        ModalAnswerer ok(QMessageBox::Ok);
        child<QPushButton>(page, "BSendSale")->click();
        EXPECT_EQ(ok.texts, QStringList{"This field must hold a number: 5. Date of sale – day"});
    }
    child<QPushButton>(page, "BZeroFirstWeld")->click();
    child<QPushButton>(page, "BTodaySale")->click();
    child<QPushButton>(page, "BSendSale")->click();
    const QDate today = QDate::currentDate();
    const auto model = frames("N", 1);
    ASSERT_EQ(model.size(), 1u);
    EXPECT_EQ(model[0].substr(0, 8), "NQV90MAX");
    EXPECT_EQ(model[0][23], 13);
    const auto calibration = frames("VI", 1);
    ASSERT_EQ(calibration.size(), 1u);
    EXPECT_EQ(calibration[0].substr(2, 8), bytes({0, 5, 0, 3, 2, 0, 2, 1}));
    const auto sale = frames("VK", 1);
    ASSERT_EQ(sale.size(), 1u) << "the refused date sent nothing";
    // Today's day, month and year split into decimal digits, one byte each (day 7 gives 0 and 7),
    // followed by eight zero bytes.
    EXPECT_EQ(sale[0].substr(2, 16),
              bytes({today.day() / 10, today.day() % 10, today.month() / 10, today.month() % 10,
                     today.year() / 1000, today.year() / 100 % 10, today.year() / 10 % 10, today.year() % 10,
                     0, 0, 0, 0, 0, 0, 0, 0}));
    shot(panel(), QStringLiteral("service_identity_en"));
    windows->MForm().SBPolskiClick();
    shot(panel(), QStringLiteral("service_identity_pl"));
}

TEST_F(ServiceIdentityWindowTest, NameplateQv401Se800AndTheCeMarkOnThePrintedPlate) {
    // No connect() here: the nameplate page is reached by switching service mode on and opening
    // the panel by hand.
    panel().setServiceMode(true);
    panel().SBPanelSerwisowyClick();
    showPage("TabSheet23");
    child<QPushButton>(panel(), "BMakePlate")->click();
    TFTabliczka& plate = windows->FTabliczka();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plate));
    for (const QLabel* label : plate.previewLabels())
        EXPECT_EQ(label->text(), "XXXXXXX");
    auto* print = child<QPushButton>(plate, "BPrint");
    choose(plate, NameplateModel::Box::Qv401Prefix, "SE");
    choose(plate, NameplateModel::Box::Qv401Power, "800");
    const auto& labels = plate.previewLabels();
    EXPECT_EQ(labels[0]->text(), "QV401 SE 800");
    EXPECT_EQ(labels[4]->text(), "800W");
    EXPECT_EQ(labels[3]->text(), "5A AC");
    EXPECT_EQ(labels[5]->text(), "1-40A AC");
    EXPECT_EQ(labels[0]->styleSheet(), "color: green");
    EXPECT_EQ(labels[1]->styleSheet(), "color: red");
    EXPECT_FALSE(print->isEnabled());
    // Serial keys 4 and A give "4A" on label 1, but Print stays disabled until a year is chosen.
    plate.key("4")->click();
    plate.key("A")->click();
    EXPECT_FALSE(print->isEnabled()) << "no year yet";
    choose(plate, NameplateModel::Box::Year, "2003");
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(labels[1]->text(), "4A");
    EXPECT_TRUE(child<QWidget>(plate, "PanelCE")->isVisible());
    shot(plate, QStringLiteral("nameplate_window_en"));

    // The preview holds the plate the window shows; written as PDF it reads back.
    const auto pdfText = [&](const QString& name) {
        // Opens the preview, writes its report as a PDF into the test directory, and returns the
        // text of its first page, or an empty string if no page reads back.
        child<QPushButton>(plate, "BPreview")->click();
        TPreviewForm& preview = windows->PreviewForm();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(writePdf(preview.report(), file, QStringLiteral("plate")));
        file.close();
        const QStringList pages = e2e::pdfPages(path);
        return pages.isEmpty() ? QString() : pages.first();
    };
    const QString before = pdfText(QStringLiteral("plate2003.pdf"));
    for (const char* text : {"Zgrzewarka elektrooporowa typ:", "QV401 SE 800", "800W", "5A AC", "1-40A AC",
                             "2003", "4A", "IP54"})
        EXPECT_TRUE(before.contains(QString::fromUtf8(text))) << text << "\n" << before.toStdString();
    EXPECT_FALSE(before.contains(QStringLiteral("CE"))) << before.toStdString();
    shot(windows->PreviewForm(), QStringLiteral("nameplate_printed_en"));
    choose(plate, NameplateModel::Box::Year, "2004");
    EXPECT_FALSE(child<QWidget>(plate, "PanelCE")->isVisible());
    EXPECT_TRUE(pdfText(QStringLiteral("plate2004.pdf")).contains(QStringLiteral("CE")));
    windows->MForm().SBPolskiClick();
    shot(plate, QStringLiteral("nameplate_window_pl"));
    child<QPushButton>(plate, "BPreview")->click();
    shot(windows->PreviewForm(), QStringLiteral("nameplate_printed_pl"));
    windows->PreviewForm().close();

    // The first family: a serial number of at most 6 digits, the letters and "/" off.
    choose(plate, NameplateModel::Box::StandardModel, "QV90STD");
    // Choosing a standard model puts the year and serial labels back to the placeholder.
    EXPECT_EQ(labels[2]->text(), "XXXXXXX") << "the year comes after the model";
    EXPECT_EQ(labels[1]->text(), "XXXXXXX");
    for (const char* key : {"A", "U", "EA", "EU", "/"})
        EXPECT_FALSE(plate.key(key)->isEnabled()) << key;
    // Eight presses of 7 leave six digits: the serial field for this family stops at six.
    for (int k = 0; k < 8; ++k)
        plate.key("7")->click();
    EXPECT_EQ(child<QLineEdit>(plate, "ESerialStdMAx")->text(), "777777");
}

TEST_F(ServiceIdentityWindowTest, ZamknijFusiondeskAsksAboutUnsavedWeldsFirst) {
    TFTabliczka& plate = windows->FTabliczka();
    plate.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plate));
    // With unsaved welds, BQuit asks first; Cancel must leave both the main window and the plate
    // open.
    windows->MForm().setUnsavedChanges(true);
    ModalAnswerer cancel(QMessageBox::Cancel);
    child<QPushButton>(plate, "BQuit")->click();
    EXPECT_EQ(cancel.texts.size(), 1);
    EXPECT_TRUE(windows->MForm().isVisible()) << "Cancel keeps the program running";
    EXPECT_TRUE(plate.isVisible());
    // Cleared before the test ends, so no unsaved state is left behind for teardown.
    windows->MForm().setUnsavedChanges(false);
}

TEST_F(ServiceIdentityWindowTest, AdcPageReadsAgainEvery300MsWhileAutoIsTicked) {
    connect();
    showPage("TabSheet1");
    TAdcPage& adc = *panel().adcPage();
    // The panel's clock timer is the 300 ms tick that repeats the read while Auto is ticked.
    EXPECT_EQ(panel().clockTimer().interval(), 300);
    EXPECT_TRUE(panel().clockTimer().isActive());
    child<QLineEdit>(adc, "M1")->setText("0,01");
    adc.autoBox()->setChecked(true);
    child<QPushButton>(adc, "BReadAdc")->click();
    // The timer reads again while Auto stays ticked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames("I", 4).size() >= 4; }, 5000));
    adc.autoBox()->setChecked(false);
    QTest::qWait(400);
    const std::size_t reads = frames("I", 0).size();
    QTest::qWait(700);
    EXPECT_EQ(frames("I", 0).size(), reads) << "no read once Auto is cleared";
    // The page shows the welder's last read.
    const std::string log = sim->log();
    // +5 skips "TZI: "; the values run up to the next newline, and there are eight of them, one
    // raw value per channel.
    const std::size_t at = log.rfind("TZI: ") + 5;
    const QStringList sent = QString::fromStdString(log.substr(at, log.find('\n', at) - at)).split(' ');
    ASSERT_EQ(sent.size(), 8);
    EXPECT_EQ(adc.channel(0).raw->text(), sent[0]);
    EXPECT_EQ(adc.channel(0).gauge->value(), sent[0].toInt());
    // Volts are raw times the multiplier, shown with three decimals in the current locale: with
    // multiplier 0,01, raw 512 shows as 5.120 (with the locale's decimal point).
    EXPECT_EQ(adc.channel(0).volts->text(), QLocale().toString(sent[0].toInt() * 0.01, 'f', 3));
    EXPECT_EQ(adc.channel(7).raw->text(), sent[7]);
    EXPECT_EQ(adc.channel(1).volts->text(), QLocale().toString(0.0, 'f', 3)) << "multiplier 0";
    EXPECT_NE(adc.channel(0).statistics[2]->text(), "0") << "the values moved between the reads";
    // A meter button sets its channel's multiplier to the meter's reading over the raw value; a
    // reading that does not convert gives 0. Nothing is sent.
    const std::size_t framesBefore = frames("", 0).size();
    child<QLineEdit>(adc, "EU1")->setText("230,5");
    child<QPushButton>(adc, "BMeterM1")->click();
    // The multiplier becomes the meter reading over the raw value, with two decimals; for example
    // 230.5 over raw 461 gives 0.50.
    EXPECT_NEAR(*parseDecimal(adc.channel(0).multiplier->text()), 230.5 / sent[0].toInt(), 0.005);
    EXPECT_EQ(adc.channel(0).multiplier->text().section(QLocale().decimalPoint(), 1).size(), 2);
    // "12 A" does not parse, so channel 2's multiplier becomes 0, shown with three decimals;
    // frames("", 0) counts every frame, and the count must not change.
    child<QLineEdit>(adc, "EI1")->setText("12 A");
    child<QPushButton>(adc, "BMeterM2")->click();
    EXPECT_EQ(parseDecimal(adc.channel(1).multiplier->text()), 0.0);
    EXPECT_EQ(adc.channel(1).multiplier->text(), QLocale().toString(0.0, 'f', 3));
    EXPECT_EQ(frames("", 0).size(), framesBefore);
    shot(panel(), QStringLiteral("service_adc_en"));
    windows->MForm().SBPolskiClick();
    shot(panel(), QStringLiteral("service_adc_pl"));
    // Either clear button resets the raw and the voltage statistics.
    child<QPushButton>(adc, "BClearVoltStatistics")->click();
    for (int k = 0; k < 8; ++k) {
        // After clearing, each channel's statistics entry 1 shows "0" and entry 5 shows 0 with
        // three decimals.
        EXPECT_EQ(adc.channel(k).statistics[1]->text(), "0") << k;
        EXPECT_EQ(adc.channel(k).statistics[5]->text(), QLocale().toString(0.0, 'f', 3)) << k;
    }
}

TEST_F(ServiceIdentityWindowTest, KeypadSendsEachKeyAndWeldStopWorksWithTheKeypadHidden) {
    connect();
    TFormKeypad& keypad = *panel().keypad();
    EXPECT_FALSE(keypad.isVisible());
    // WeldStop on the panel sends a V3 frame carrying key::kStop at byte 2 while the keypad is
    // still hidden.
    child<QPushButton>(panel(), "WeldStop")->click();
    const auto stop = frames("V3", 1);
    ASSERT_EQ(stop.size(), 1u) << sim->log();
    EXPECT_EQ(stop[0][2], key::kStop);
    child<QPushButton>(panel(), "ShowKeypad")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&keypad));
    // kStop starts the expected list, because the WeldStop frame comes before the keypad's frames,
    // which follow in click order.
    std::vector<int> pressed = {key::kStop};
    for (QPushButton* button : keypad.keys()) {
        button->click();
        pressed.push_back(button->property("tag").toInt());
    }
    const auto sent = frames("V3", pressed.size());
    ASSERT_EQ(sent.size(), pressed.size());
    for (std::size_t k = 0; k < sent.size(); ++k)
        EXPECT_EQ(static_cast<unsigned char>(sent[k][2]), pressed[k]) << k;
    std::set<int> codes(pressed.begin(), pressed.end());
    // Every code from 0 to 20 must come from some button or from WeldStop.
    for (int code = 0; code <= 20; ++code)
        EXPECT_TRUE(codes.contains(code)) << "key code " << code << " has no button";
    shot(keypad, QStringLiteral("keypad_en"));
    windows->MForm().SBPolskiClick();
    shot(keypad, QStringLiteral("keypad_pl"));
}
#endif
