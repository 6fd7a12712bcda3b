/*
 * Drives TWeldDetailsPanel with weld records held by a TGridManager over an in-memory cell grid,
 * then reads labels, edit boxes, combo boxes and plots back by object name. Most tests start from
 * the good weld's DAT row, replace a few fields by position, show the record and check what it
 * displays. The event log goes to a temporary folder so that logged decode failures can be read
 * back. Cases cover colouring rules, coded texts rewritten on a language switch, barcode decoding
 * for automatic welds only, XLS records, the GPS page, sample-series plots and the quiet clearing
 * of filter controls.
 */
#include "core/app/eventlog.h"
#include "core/welds/columns.h"
#include "core/welds/gridmanager.h"
#include "core/welds/rowparser.h"
#include "core/welds/samples.h"
#include "support/weldrow.h"
#include "ui/welds/sampleplot.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldfilterpage.h"
#include "ui/welds/weldmeasurementspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <map>

using namespace fdx;

namespace {

using test::kGoodWeldBarcode;
// The good weld's barcode with a wrong check digit.
const std::string kBadCheckDigit = "463604310408991424120118";

// The four series fields of a weld: sample k of each series grows with k.
std::array<std::string, 4> sampleSeries() {
    std::array<std::uint8_t, kSampleBlockSize> block{};
    for (int series = 0; series < 4; ++series)
        for (int k = 0; k < kSamplesPerSeries; ++k) {
            const int value = (series + 1) * 100 + k;
            // Each series takes 64 bytes of the block and each sample two little-endian bytes, so
            // series 2, sample 5 holds 305 (0x131), written as 0x31 at byte 138 and 0x01 at byte
            // 139.
            const auto at = static_cast<std::size_t>(64 * series + 2 * k);
            block[at] = static_cast<std::uint8_t>(value & 0xFF);
            block[at + 1] = static_cast<std::uint8_t>(value >> 8);
        }
    // decodeSampleSeries turns the raw block into the four text fields that the measurement labels
    // are later compared with.
    return decodeSampleSeries(block);
}

class WeldDetailsPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(logDir.isValid());
        EventLog::setFolder(logDir.path());
        // The manager writes into grid, and the panel is widened and shown before each test so
        // width limits and isVisibleTo checks run on a laid-out, exposed window.
        manager.SetGrid(&grid);
        panel.resize(1260, panel.height());
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    void TearDown() override { EventLog::setFolder({}); }

    // Adds a DAT record parsed from the good weld's row with the fields changed (by DAT
    // position) and returns its data row.
    int addWeld(const std::map<int, std::string>& changes = {}) {
        manager.AddRow();
        // The record just added is the last one, so its data row is RecordCount() - 1; the builder
        // starts from the good weld's row and applies the changes keyed by DAT field position.
        const int dataRow = manager.RecordCount() - 1;
        ParsujWierszDanych(manager, dataRow + 1, test::WeldRowBuilder().set(changes).text(), nullptr);
        return dataRow;
    }
    int showWeld(const std::map<int, std::string>& changes = {}) {
        const int dataRow = addWeld(changes);
        panel.showWeld(manager, dataRow);
        return dataRow;
    }

    QLabel* label(const char* name) const {
        auto* found = panel.findChild<QLabel*>(QString::fromLatin1(name));
        // ASSERT macros cannot be used in a function that returns a value, so a missing label is
        // reported through EXPECT_NE together with its name.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) const { return label(name)->text(); }
    // Label colours are read from the palette's WindowText role, where the panel's black, red and
    // green text colours are found.
    QColor colour(const char* name) const { return label(name)->palette().color(QPalette::WindowText); }
    QComboBox* status() const { return panel.findChild<QComboBox*>("ComboStatus"); }
    QStringList statusItems() const {
        QStringList items;
        for (int k = 0; k < status()->count(); ++k)
            items.append(status()->itemText(k));
        return items;
    }
    // Reads the whole event log as UTF-8; a log that cannot be opened gives an empty string, so
    // contains() checks on it simply fail.
    QString logText() const {
        QFile file(EventLog::path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir logDir;
    TGridManager manager;
    MemoryCellGrid grid{42, 20};
    // Declared last, the panel is destroyed before the manager and grid whose records it
    // displayed.
    TWeldDetailsPanel panel;
};

} // namespace

TEST_F(WeldDetailsPanelTest, ControlsOfThePanel) {
    EXPECT_EQ(panel.objectName(), "PanelZgrzewu");
    EXPECT_LE(panel.height(), 230);
    EXPECT_LE(panel.minimumSizeHint().width(), 1260) << "the panel must fit a 1280-pixel window";
    ASSERT_EQ(panel.pages()->count(), 4);
    EXPECT_EQ(panel.pages()->objectName(), "PageControlZgrzew");
    EXPECT_EQ(panel.pages()->widget(0), panel.weldDataPage());
    EXPECT_EQ(panel.weldDataPage()->objectName(), "TabDaneZgrzewu");
    EXPECT_EQ(panel.pages()->widget(1)->objectName(), "TabPomiary");
    const QStringList pl{"Dane zgrzewu", "Pomiary", "GPS", "Filtr"};
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(panel.pages()->tabText(page), pl[page]);
    for (QLineEdit* edit : {panel.editOperator(), panel.editLocation(), panel.editReference(),
                            panel.editTrace3(), panel.editTrace4()}) {
        EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    }
    const TWeldFilterPage* filters = panel.filterPage();
    EXPECT_TRUE(filters->errorTextList()->isEditable());
    // The date-range labels start at today's date in dd-MM-yyyy form, so they are compared with
    // the current date rather than a fixed one.
    const QString today = QDate::currentDate().toString("dd-MM-yyyy");
    EXPECT_EQ(filters->fromLabel()->text(), today);
    EXPECT_EQ(filters->toLabel()->text(), today);
    EXPECT_EQ(filters->clearButton()->text(), "Wyczyść filtry");
    panel.applyLanguage(kEnglish);
    EXPECT_EQ(filters->clearButton()->text(), "Clear filters");
    EXPECT_EQ(panel.pages()->tabText(1), "Measurements");
    // With no weld shown yet, the two labels that show barcode-derived values stay hidden.
    EXPECT_FALSE(label("LDopuszczalnyPradZgrzewania")->isVisibleTo(&panel));
    EXPECT_FALSE(label("LRezystancja")->isVisibleTo(&panel));
}

TEST_F(WeldDetailsPanelTest, PlainFieldsAndEditBoxes) {
    showWeld();
    EXPECT_EQ(text("LNrZgrzewu"), "17");
    EXPECT_EQ(text("LData"), "07-03-2016");
    EXPECT_EQ(text("LCzas"), "09:30");
    EXPECT_EQ(text("LProducent"), "FRIA");
    EXPECT_EQ(text("US"), "39.4");
    EXPECT_EQ(text("Imin"), "26.5");
    EXPECT_EQ(text("Imax"), "30.1");
    EXPECT_EQ(text("U1"), "228");
    EXPECT_EQ(text("U3"), "231");
    EXPECT_EQ(text("F1"), "49.90");
    EXPECT_EQ(text("F3"), "50.00");
    EXPECT_EQ(panel.editOperator()->text(), "JAN KOWALSKI      ") << "operator left-trimmed only";
    EXPECT_EQ(panel.editLocation()->text(), " WARSZAWA           ") << "location unchanged";
    EXPECT_EQ(panel.editReference()->text(), "REF-0042          ");
    EXPECT_EQ(panel.findChild<QLineEdit*>("EKKresk")->text().toStdString(), kGoodWeldBarcode);
    EXPECT_EQ(panel.findChild<QLineEdit*>("Tr1")->text(), "TRACE ONE                 ");
    EXPECT_EQ(panel.editTrace4()->text(), "070316093015              ");
    EXPECT_EQ(text("LTypKsztaltki"), "Mufa");
    EXPECT_FALSE(label("ImageKsztaltka")->pixmap().isNull());

    // An edit in progress keeps what the user typed.
    panel.editOperator()->setReadOnly(false);
    panel.editOperator()->setText("NOWAK");
    // Field 4 is the operator: the new weld's value does not overwrite text typed into the now
    // editable box, while the read-only reference box is still refreshed.
    showWeld({{4, "KOWAL"}});
    EXPECT_EQ(panel.editOperator()->text(), "NOWAK");
    EXPECT_EQ(panel.editReference()->text(), "REF-0042          ");

    // clearDetails empties labels and edit boxes and drops the fitting picture.
    panel.clearDetails();
    EXPECT_EQ(text("LNrZgrzewu"), "");
    EXPECT_EQ(panel.editReference()->text(), "");
    EXPECT_TRUE(label("ImageKsztaltka")->pixmap().isNull());
}

TEST_F(WeldDetailsPanelTest, DoneTimesDifferingFromTheSetTimesAreRed) {
    struct Case {
        std::string weldDone, coolDone;
        QColor weldColour, coolColour;
    };
    // The first case is black on both labels, so the good weld's set times are " 120" and "15".
    // Fields 17 and 19 hold the done times, and one second less on either side turns only that
    // label red.
    const Case cases[] = {
        {" 120", "15", Qt::black, Qt::black},
        {" 118", "15", Qt::red, Qt::black},
        {" 120", "14", Qt::black, Qt::red},
        {"120 ", "15", Qt::red, Qt::black}, // the texts are compared, not the numbers
    };
    for (const Case& c : cases) {
        showWeld({{17, c.weldDone}, {19, c.coolDone}});
        EXPECT_EQ(colour("LCzasZgrzWykonany"), c.weldColour) << c.weldDone;
        EXPECT_EQ(colour("LCzasStudzWykonany"), c.coolColour) << c.coolDone;
    }
}

TEST_F(WeldDetailsPanelTest, ErrorTextLabel) {
    struct Case {
        std::string code;
        QString text;
        QColor colour;
    };
    const Case cases[] = {
        {"00", "Zgrzew prawidlowy", QColor(0, 128, 0)},
        {"04", "4.Nap. zgrzew. za niskie", Qt::red},
        {"55", "Zgrzew prawidlowy", QColor(0, 128, 0)}, // 50 and above read as a good weld
        {"12", "??", Qt::red},                          // a code without a text
        {"x1", "??", Qt::red},
    };
    for (const Case& c : cases) {
        showWeld({{23, c.code}});
        EXPECT_EQ(text("LKodBledu"), c.text) << c.code;
        EXPECT_EQ(colour("LKodBledu"), c.colour) << c.code;
    }
}

TEST_F(WeldDetailsPanelTest, WelderStatusList) {
    struct Case {
        std::string mask, doneTime;
        QStringList items;
        QString shown;
    };
    // Field 24 is a fault bit mask, giving one item per set bit in bit order: " 8192" is bit 13
    // and "    5" is bits 0 and 2. Bit 13 reads differently when the done time is zero, and fields
    // 16 and 17 are both set so they agree.
    const Case cases[] = {
        {" 8192", "   0", {"13.Przebicie triaka."}, "Błąd!"},
        {" 8192", " 120", {"13.2 test obwodu:awaria triaka."}, "Błąd!"},
        {"    5",
         " 120",
         {"0.Awaria czujnika temperatury otoczenia", "2.Zbyt niskie napięcie zgrzewania"},
         "Błąd!"},
        {"    0", " 120", {}, "OK"},
        {" abcd", " 120", {}, "???"},
    };
    for (const Case& c : cases) {
        showWeld({{24, c.mask}, {16, c.doneTime}, {17, c.doneTime}});
        EXPECT_EQ(statusItems(), c.items) << c.mask;
        EXPECT_EQ(status()->currentText(), c.shown) << c.mask;
        EXPECT_EQ(status()->currentIndex(), c.items.isEmpty() ? -1 : 0);
        EXPECT_EQ(colour("LStatus"), c.items.isEmpty() ? QColor(Qt::black) : QColor(Qt::red)) << c.mask;
    }
    panel.applyLanguage(kEnglish);
    showWeld({{24, " 8192"}, {17, "   0"}});
    EXPECT_EQ(statusItems(), QStringList{"13.Triac overvoltage."});
    EXPECT_EQ(status()->currentText(), "Error!");
}

TEST_F(WeldDetailsPanelTest, AutomaticWeldDecodesItsBarcode) {
    showWeld();
    // These limits come from decoding the good weld's barcode in field 25, which is done only for
    // an automatic weld.
    EXPECT_EQ(text("LDopuszczalnyPradZgrzewania"), "24.84 < 27.82 < 31.61");
    EXPECT_EQ(text("LRezystancja"), " Rmin=1.25 Rnom=1.42 Rmax=1.59 R[%]=12");
    EXPECT_TRUE(label("LDopuszczalnyPradZgrzewania")->isVisibleTo(&panel));
    EXPECT_TRUE(label("LRezystancja")->isVisibleTo(&panel));
    EXPECT_TRUE(panel.memo()->toPlainText().contains("TolerancjaRezystancji: 12%"));

    // A wrong check digit rejects the whole barcode: both labels show "b/d", the memo loses the
    // previous decode lines, and Imin has no current window to be red against.
    showWeld({{25, kBadCheckDigit}});
    EXPECT_EQ(text("LDopuszczalnyPradZgrzewania"), "b/d");
    EXPECT_EQ(text("LRezystancja"), "b/d");
    EXPECT_EQ(panel.memo()->toPlainText(), "") << "the last weld's decode lines are gone";
    EXPECT_EQ(colour("Imin"), QColor(Qt::black));

    showWeld({{25, "4636"}}); // the blank filler is no digit
    EXPECT_EQ(text("LRezystancja"), "b/d");

    showWeld({{7, "M"}});
    EXPECT_FALSE(label("LDopuszczalnyPradZgrzewania")->isVisibleTo(&panel)) << "manual welds are not decoded";
    EXPECT_EQ(text("LRezystancja"), "");
}

TEST_F(WeldDetailsPanelTest, MinimumCurrentBelowTheFittingsIsRed) {
    // Imin turns red below the fitting's lower current limit of 24.84 from the barcode: 24.9 stays
    // black, 24.8 is red, and a field that is not a number is also red.
    const std::pair<std::string, QColor> cases[] = {
        {"26.5", Qt::black}, {"24.9", Qt::black}, {"24.8", Qt::red},
        {" 5.1", Qt::red},   {" ---", Qt::red}, // not a number
    };
    for (const auto& [current, expected] : cases) {
        showWeld({{14, current}});
        EXPECT_EQ(colour("Imin"), expected) << current;
    }
    showWeld({{14, " 5.1"}, {7, "M"}});
    EXPECT_EQ(colour("Imin"), QColor(Qt::black)) << "no fitting window for a manual weld";
}

TEST_F(WeldDetailsPanelTest, SettingModeTriacAndScannerPicture) {
    // Field 7 is the setting mode; a letter outside these cases leaves the triac label empty with
    // no filled background, which the invalid QColor stands for.
    const std::tuple<std::string, QString, QColor> cases[] = {
        {"A", "TRIAC 1", QColor(0, 255, 0)},
        {"m", "TRIAC 2", QColor(255, 255, 0)},
        {"X", "", QColor()},
    };
    for (const auto& [mode, triac, background] : cases) {
        showWeld({{7, mode}});
        QLabel* output = label("LTriak");
        EXPECT_EQ(output->text(), triac) << mode;
        EXPECT_EQ(output->autoFillBackground(), background.isValid()) << mode;
        if (background.isValid()) {
            EXPECT_EQ(output->palette().color(QPalette::Window), background);
        }
    }
}

TEST_F(WeldDetailsPanelTest, XlsRecord) {
    manager.SetLayout(Layout::Xls);
    manager.AddRow();
    // XLS records store already-decoded texts at XLS positions, so any field not set below is "0".
    // The number sits at 1, the mode at 7, the fitting at 9, Imin at 14, the error text at 22, the
    // status at 23 and the barcode at 24.
    for (int position = 0; position < kXlsFieldCount; ++position) {
        std::string field = "0";
        switch (position) {
        case 1:
            field = "  23";
            break;
        case 7:
            field = "Automatyczna";
            break;
        case 9:
            field = "MUFA";
            break;
        case 22:
            // Although stored as Polish text, the error is shown in the interface language and
            // coloured like a coded error.
            field = "4.Nap. zgrzew. za niskie";
            break;
        case 23:
            // Status items come from splitting this text on "+ +" and, unlike coded DAT statuses,
            // stay in the language they were stored in.
            field = "Awaria triaka+ +Przerwa zasilania.";
            break;
        case 24:
            field = kGoodWeldBarcode;
            break;
        case 14:
            field = "20.0";
            break;
        }
        manager.AddField(field);
    }
    panel.applyLanguage(kEnglish);
    panel.showWeld(manager, 0);
    EXPECT_EQ(text("LNrZgrzewu"), "23");
    EXPECT_EQ(text("LKodBledu"), "4.Weld. voltage too low");
    EXPECT_EQ(colour("LKodBledu"), QColor(Qt::red));
    EXPECT_EQ(text("LTypKsztaltki"), "Coupler");
    EXPECT_EQ(statusItems(), (QStringList{"Awaria triaka", "Przerwa zasilania."}));
    EXPECT_EQ(colour("LStatus"), QColor(Qt::red));
    EXPECT_EQ(text("LDopuszczalnyPradZgrzewania"), "24.84 < 27.82 < 31.61") << "Automatyczna is automatic";
    EXPECT_EQ(colour("Imin"), QColor(Qt::red));
    EXPECT_EQ(panel.measurementsPage()->seriesLabel(0)->text(), "") << "XLS tables keep no sample series";
}

TEST_F(WeldDetailsPanelTest, GpsPage) {
    showWeld();
    // The good weld's field 28 holds a complete GPS block, so every GPS label and both coordinate
    // edits are filled and a GPS picture is set.
    EXPECT_EQ(text("LGPSStatus"), "GPS OK");
    EXPECT_EQ(text("LLiczbaSatelitow"), "7");
    EXPECT_EQ(text("LHDOP"), "1.2 Średnia");
    EXPECT_EQ(colour("LHDOP"), QColor(255, 179, 0));
    EXPECT_EQ(text("LCzasOczekiwania"), "0");
    EXPECT_EQ(text("LZrodloGPS"), "Odbiornik GPS ");
    EXPECT_FALSE(label("ImageGPS")->pixmap().isNull());
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditLat")->text(), "52.123456N");
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditLon")->text(), "019.512345E");
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditUTC")->text(), "07-03-2016 09:30:15");
    EXPECT_EQ(text("LMinSatelitow"), "5");
    EXPECT_EQ(text("LMinPrecyzja"), "Niska");
    EXPECT_EQ(text("LUsrednianie"), "Nie");
    EXPECT_EQ(text("LOstrzezenie"), "Nie");

    // A GPS block with a different settings tail after the satellite data changes the source and
    // status texts.
    showWeld({{28, "019512345E52123456N712"
                   "5"
                   "0FF"}});
    EXPECT_EQ(text("LZrodloGPS"), "GPS manualnie");
    EXPECT_EQ(text("LGPSStatus"), "GPS nie nadaje");

    showWeld({{28, "019512345E52123456n712"}}); // mixed case: not GPS data
    // Every GPS label falls back to "-", the coordinate edits show a dashed placeholder, and the
    // GPS picture is dropped.
    for (const char* name : {"LGPSStatus", "LLiczbaSatelitow", "LHDOP", "LCzasOczekiwania", "LZrodloGPS",
                             "LMinSatelitow", "LMinPrecyzja", "LUsrednianie", "LOstrzezenie"})
        EXPECT_EQ(text(name), "-") << name;
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditLat")->text(), "-- -- --.--  ");
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditLon")->text(), "-- -- --.--  ");
    EXPECT_TRUE(label("ImageGPS")->pixmap().isNull());

    // Unreadable settings: the decode is logged and what it could not read shows "-".
    showWeld({{28, "019512345e52123456n712"
                   "/"
                   "000"}});
    EXPECT_EQ(text("LLiczbaSatelitow"), "-");
    EXPECT_EQ(text("LMinSatelitow"), "???");
    EXPECT_EQ(panel.findChild<QLineEdit*>("EditLat")->text(), "52.123456N");
    EXPECT_TRUE(logText().contains("ParseWeldGPSData GPSParseErrors: 4"));
}

TEST_F(WeldDetailsPanelTest, SwitchingLanguageShowsTheCodedTextsAgain) {
    // The shown weld's codes are kept by the panel, so applyLanguage can rewrite the error,
    // fitting, status and GPS texts without the weld being shown again.
    showWeld({{23, "04"},
              {24, "    4"},
              {28, "019512345E52123456N712"
                   "5"
                   "000"}});
    ASSERT_EQ(text("LKodBledu"), "4.Nap. zgrzew. za niskie");
    panel.applyLanguage(kEnglish);
    EXPECT_EQ(text("LKodBledu"), "4.Weld. voltage too low");
    EXPECT_EQ(text("LTypKsztaltki"), "Coupler");
    EXPECT_EQ(statusItems(), QStringList{"2.Output voltage too low"});
    EXPECT_EQ(status()->currentText(), "Error!");
    EXPECT_EQ(text("LZrodloGPS"), "Manual GPS");
    EXPECT_EQ(text("LMinPrecyzja"), "Low");
    panel.applyLanguage(kPolish);
    EXPECT_EQ(text("LKodBledu"), "4.Nap. zgrzew. za niskie");
    EXPECT_EQ(text("LTypKsztaltki"), "Mufa");

    // After clearDetails nothing is shown again.
    panel.clearDetails();
    // Once cleared, a language switch must not bring back the last weld's texts.
    panel.applyLanguage(kEnglish);
    EXPECT_EQ(text("LKodBledu"), "");
    EXPECT_EQ(text("LGPSStatus"), "-");
}

TEST_F(WeldDetailsPanelTest, MeasurementTextsAndPlots) {
    addWeld();
    // ExpandWeldsRows is called with kSampleSeriesCount before the four series are written into
    // consecutive columns, starting at the welding-voltage series position.
    manager.ExpandWeldsRows(kSampleSeriesCount);
    const auto series = sampleSeries();
    for (int k = 0; k < 4; ++k)
        manager.setValByColIndex(datPosition(COL_SERIA_NAP_ZGRZ) + k, 0, series[static_cast<std::size_t>(k)]);
    panel.showWeld(manager, 0);

    const TWeldMeasurementsPage* page = panel.measurementsPage();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(page->seriesLabel(k)->text().toStdString(), series[static_cast<std::size_t>(k)]);
    EXPECT_EQ(page->seriesLabel(0)->objectName(), "LNapZgrz");
    EXPECT_EQ(page->seriesLabel(3)->objectName(), "LCzestotlSieci");
    // Each plot draws two series, one per side, with one point per sample.
    for (const TSamplePlot* plot : {page->weldingPlot(), page->supplyPlot()})
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(plot->pointCount(side), kSamplesPerSeries);
    // Welding voltage 10.0 .. 13.1 V and supply frequency 400 .. 431 Hz lie inside their axes.
    EXPECT_LE(page->weldingPlot()->valueAxis(0)->min(), 10.0);
    EXPECT_GE(page->weldingPlot()->valueAxis(0)->max(), 13.1);
    EXPECT_LE(page->supplyPlot()->valueAxis(1)->min(), 400.0);
    EXPECT_GE(page->supplyPlot()->valueAxis(1)->max(), 431.0);

    // A cell that holds no number is a gap in its curve.
    std::string gapped = series[2];
    gapped.replace(7 * 5, 7, "???    ");
    manager.setValByColIndex(datPosition(COL_SERIA_NAP_ZASIL), 0, gapped);
    panel.showWeld(manager, 0);
    // The gap removes exactly one point from side 0 of the supply plot.
    EXPECT_EQ(page->supplyPlot()->pointCount(0), kSamplesPerSeries - 1);

    // A weld of a table without series empties the page.
    panel.clearDetails();
    EXPECT_EQ(page->seriesLabel(1)->text(), "");
    EXPECT_EQ(page->weldingPlot()->pointCount(0), 0);
}

TEST(SampleCells, ReadBackAsNumbersWithGaps) {
    const auto cells = parseSampleCells("39.5   ???    12     ");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_DOUBLE_EQ(cells[0].value(), 39.5);
    EXPECT_FALSE(cells[1].has_value());
    EXPECT_DOUBLE_EQ(cells[2].value(), 12.0);
    EXPECT_TRUE(parseSampleCells("").empty());
    // A blank string of 300 characters gives exactly kSamplesPerSeries cells, so the cell count
    // does not follow the string's length.
    EXPECT_EQ(parseSampleCells(std::string(300, ' ')).size(), static_cast<std::size_t>(kSamplesPerSeries));
}

TEST_F(WeldDetailsPanelTest, AFailingFieldLeavesTheOthers) {
    // A record of only five fields: reading the later fields fails, but the fields already shown
    // stay, the others stay empty, and the exception is logged with grid row 1 for data row 0.
    manager.AddRow();
    for (const char* field : {"", "   9", "01-02-2015", "10:00", "ADAM"})
        manager.AddField(field);
    panel.showWeld(manager, 0);
    EXPECT_EQ(text("LNrZgrzewu"), "9");
    EXPECT_EQ(text("LData"), "01-02-2015");
    EXPECT_EQ(panel.editOperator()->text(), "ADAM");
    EXPECT_EQ(text("LKodBledu"), "");
    EXPECT_EQ(text("LGPSStatus"), "-");
    EXPECT_TRUE(logText().contains("GridSelectCell exc: wiersz:1 Mgs:"));
}

TEST_F(WeldDetailsPanelTest, ClearFilterControlsQuietly) {
    TWeldFilterPage* filters = panel.filterPage();
    filters->operatorBox()->setChecked(true);
    filters->toBox()->setChecked(true);
    filters->operatorList()->addItem("JAN");
    filters->errorTextList()->setEditText("4.Nap");
    // The counters watch toggled and editTextChanged; a count of zero shows that
    // clearFilterControls resets the controls without emitting those signals.
    int signals = 0;
    QObject::connect(filters->operatorBox(), &QCheckBox::toggled, [&] { ++signals; });
    QObject::connect(filters->errorTextList(), &QComboBox::editTextChanged, [&] { ++signals; });
    filters->clearFilterControls();
    EXPECT_FALSE(filters->operatorBox()->isChecked());
    EXPECT_FALSE(filters->toBox()->isChecked());
    EXPECT_EQ(filters->operatorList()->count(), 0);
    EXPECT_EQ(filters->errorTextList()->currentText(), "");
    EXPECT_EQ(signals, 0);
}
