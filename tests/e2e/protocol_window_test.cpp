// The welding protocol from the main window: the wizard's switches, the protocol of the weld table
// (all welds or the selected ones) or of the text view built while the wait window runs, shown in
// the preview, exported to PDF and read back with poppler's pdftotext, pdfinfo and pdffonts,
// printed, saved as .fp3 and opened again.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/apptexts.h"
#include "core/app/settings.h"
#include "core/print/preparedfile.h"
#include "core/print/protocoltexts.h"
#include "core/reports/textreport.h"
#include "pdftext.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "support/wizardanswer.h"
#include "ui/common/formloading.h"
#include "ui/common/stringgrid.h"
#include "ui/files/filecommands.h"
#include "ui/options/formopcje.h"
#include "ui/print/formreportwizard.h"
#include "ui/print/greypicture.h"
#include "ui/print/previewform.h"
#include "ui/print/protocolcommands.h"
#include "ui/shell/mainform.h"
#include "ui/welds/weldtableview.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace fdx;

using test::application;
using test::ModalAnswerer;
using test::WizardAnswer;

using e2e::nonEmptyLines;
using e2e::pdfPages;
using e2e::runTool;

namespace {
// The number after "Pages:" in pdfinfo's output, or 0 when it is absent.
int pdfPageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// Whether every page of the PDF is wider than high.
std::vector<bool> landscapePages(const QString& pdf) {
    // Asking pdfinfo for pages 1 to 100000 makes it print a "Page N size:" line for each page. The
    // vector therefore gets one entry per page, true where the width exceeds the height.
    static const QRegularExpression size(QStringLiteral("Page +\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
    std::vector<bool> out;
    auto it = size.globalMatch(
        runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QStringLiteral("100000"), pdf}));
    while (it.hasNext()) {
        const auto match = it.next();
        out.push_back(match.captured(1).toDouble() > match.captured(2).toDouble());
    }
    return out;
}

// A word's left, top and right coordinates in points, from pdftotext -bbox, together with its
// text. yMax is not kept.
struct PdfWord {
    double xMin, yMin, xMax;
    QString text;
};
// The words of a page with their boxes, from pdftotext -bbox.
std::vector<PdfWord> pdfWords(const QString& pdf, int page) {
    // -bbox prints one <word> element per word. The expression reads its first three coordinates
    // and its text, and skips the remaining attributes.
    const QString xml = runTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                 QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<PdfWord> out;
    auto it = word.globalMatch(xml);
    while (it.hasNext()) {
        const auto w = it.next();
        out.push_back(
            {w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(), w.captured(4)});
    }
    return out;
}

// The same picture as the button shows it: the same transparency, and its opaque pixels (all but
// the anti-aliased edges, whose colours the screen's premultiplied pixels round) exactly.
bool samePicture(const QImage& shown, const QImage& expected) {
    // The sizes must match, and every pixel's alpha may differ by at most one. Where the expected
    // pixel is fully opaque, its RGB must match exactly; partly transparent pixels skip the colour
    // check.
    if (shown.size() != expected.size()) return false;
    int opaque = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (std::abs(qAlpha(a) - qAlpha(b)) > 1) return false;
            if (qAlpha(b) < 255) continue;
            if ((a & 0xFFFFFF) != (b & 0xFFFFFF)) return false;
            ++opaque;
        }
    // More than 100 opaque pixels are needed, so a blank or nearly empty icon cannot count as the
    // same picture.
    return opaque > 100;
}

// Each test opens the windows in a fresh temporary folder and starts in Polish. Teardown closes
// the preview first, then the program windows.
class ProtocolWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
        // Polish is the starting language, so the texts expected are Polish unless a test clicks
        // English.
        form().SBPolskiClick();
    }
    void TearDown() override {
        windows->PreviewForm().close();
        test::closeProgramWindows(windows);
    }

    TMForm& form() { return windows->MForm(); }
    TPreviewForm& preview() { return windows->PreviewForm(); }
    TProtocolCommands& protocol() { return windows->protocol(); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // welder-sim's flash drive report file of `welds` welds, opened in the window.
    void openWelds(int welds) {
        const QString folder = path("flash");
        QDir().mkpath(folder);
        QProcess sim;
        // --seed 7 makes the simulator produce the same welds on every run.
        sim.start(QStringLiteral(FDX_BIN_DIR "/welder-sim"),
                  {QStringLiteral("--welds"), QString::number(welds), QStringLiteral("--seed"),
                   QStringLiteral("7"), QStringLiteral("--flash-drive"), folder});
        ASSERT_TRUE(sim.waitForFinished(60000));
        const QString dat = QDir(folder).filePath(QStringLiteral("ZDX-400 GPS.dat"));
        ASSERT_TRUE(QFile::exists(dat)) << sim.readAllStandardError().toStdString();
        {
            // The block limits the answerer to this open: any message box it shows is answered
            // with Ok.
            ModalAnswerer answers(QMessageBox::Ok);
            windows->files().OtworzPlik(dat);
        }
        // Every simulated weld must load and the table must show, since the protocol tests build
        // from it.
        ASSERT_EQ(form().gridManager().RecordCount(), welds);
        ASSERT_TRUE(windows->table().tableVisible());
    }
    void openText(const QString& text) {
        QFile file(path("report.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        windows->files().OtworzPlik(file.fileName());
    }

    // Found by object name; null when the window has no such button.
    QToolButton* protocolButton() { return form().findChild<QToolButton*>("GenerujProtokolButton"); }

    // "Generuj protokół zgrzewania": the wizard answered by `step` (Generuj when there is none);
    // true when a protocol came into the preview.
    bool generate(std::function<void(TFormReportWizard&)> step = {}) {
        // WizardAnswer runs step on the wizard when it appears; with no step it clicks Generate.
        WizardAnswer wizard([&](TFormReportWizard& w) {
            if (step)
                step(w);
            else
                w.generateButton()->click();
        });
        // The spy is set up before the click, so a protocolShown emitted at any later point is
        // caught.
        QSignalSpy shown(&protocol(), &TProtocolCommands::protocolShown);
        // The tool button is the menu entry's command.
        protocolButton()->click();
        EXPECT_TRUE(wizard.seen) << "the wizard ran";
        // Both are read as soon as the click returns: whether a build started, and whether the
        // wait window shows while it runs.
        startedBuilding = protocol().building();
        waitVisibleWhileBuilding = windows->FormLoading().isVisible();
        if (!startedBuilding) return false;
        // The build goes on after the click returns, so the test waits up to 60 seconds for
        // protocolShown.
        return QTest::qWaitFor([&] { return !shown.isEmpty(); }, 60000);
    }

    // The preview's PDF export into `pdf`.
    void exportPdf(const QString& pdf) {
        // The export's file dialog is answered with pdf and any question with Yes. The first
        // filter offered must name *.pdf.
        ModalAnswerer answers(QMessageBox::Yes);
        answers.files = QStringList{pdf};
        preview().action(TPreviewForm::Command::ExportPdf)->trigger();
        EXPECT_TRUE(answers.offeredFilters.value(0).contains(QStringLiteral("*.pdf")));
    }

    // The preview's prepared report as lines of text.
    QStringList previewText() const { return preparedReportText(windows->PreviewForm().report()); }

    QTemporaryDir dir;
    std::unique_ptr<AppWindows> windows;
    bool startedBuilding = false;
    bool waitVisibleWhileBuilding = false;
};
} // namespace

TEST_F(ProtocolWindowTest, TheWizardsSwitchesTheirPicturesAndEscape) {
    openWelds(12);
    // The wizard's geometry as first made, for the later check that the next run returns there
    // after this run moves and resizes it.
    const QRect made = windows->FormReportWizard().geometry();
    // For the All and Selected switches, "on" means the switch's own picture and a black label,
    // and "off" means the grey version and a #808080 label. With no GPS welds, Map stays disabled
    // with no icon and the note shows.
    const auto check = [](TFormReportWizard& w, const char* all, const char* selected) {
        using Switch = TFormReportWizard::Switch;
        for (const auto& [which, state] :
             {std::pair{Switch::All, all}, std::pair{Switch::Selected, selected}}) {
            const bool on = std::string(state) == "on";
            const QImage shown = w.switchButton(which)->icon().pixmap(48, 48).toImage();
            // The off look is compared with greyPicture applied to the switch's own picture, not
            // with a stored image.
            const QImage expected = on ? w.picture(which) : greyPicture(w.picture(which));
            EXPECT_TRUE(samePicture(shown, expected))
                << "picture of switch " << static_cast<int>(which) << " " << state;
            EXPECT_EQ(w.switchLabel(which)->palette().color(QPalette::WindowText).name().toStdString(),
                      on ? "#000000" : "#808080")
                << "label of switch " << static_cast<int>(which) << " " << state;
        }
        // None of the welds is on the map.
        EXPECT_FALSE(w.switchButton(Switch::Map)->isEnabled());
        EXPECT_TRUE(w.switchButton(Switch::Map)->icon().isNull())
            << "an unavailable switch hides its picture";
        EXPECT_TRUE(w.noGpsNote()->isVisible());
    };
    bool checked = false;
    const bool shown = generate([&](TFormReportWizard& w) {
        EXPECT_EQ(w.noGpsNote()->text(),
                  QStringLiteral("Wybrane zgrzewy nie zawierają współrzędnych GPS lub nie "
                                 "dodałeś ich do mapy."));
        EXPECT_EQ(w.generateButton()->text(), QStringLiteral("Generuj"));
        EXPECT_EQ(w.cancelButton()->text(), QStringLiteral("Anuluj"));
        check(w, "on", "off");
        // A click on the label works like a click on the switch: Selected turns on and All turns
        // off, so the two act as a pair.
        QTest::mouseClick(w.switchLabel(TFormReportWizard::Switch::Selected), Qt::LeftButton);
        check(w, "off", "on");
        w.switchButton(TFormReportWizard::Switch::All)->click();
        check(w, "on", "off");
        // A click on the disabled Map switch changes neither of the others.
        QTest::mouseClick(w.switchButton(TFormReportWizard::Switch::Map), Qt::LeftButton);
        check(w, "on", "off");
        w.switchButton(TFormReportWizard::Switch::Selected)->click();
        w.move(w.pos() + QPoint(40, 30));
        w.resize(w.size() + QSize(60, 10));
        checked = true;
        // Escape closes the wizard after it was moved and resized and left with Selected on.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(startedBuilding) << "Escape builds nothing";
    EXPECT_FALSE(preview().isVisible());
    EXPECT_FALSE(windows->FormLoading().isVisible());
    // Escaping leaves MapOrientation at "0".
    EXPECT_EQ(form().settings().GetValue(QStringLiteral("MapOrientation")), QStringLiteral("0"));

    // The next run starts where the window was made, with the switches as they were left.
    form().SBAngielskiClick();
    // In English the wizard must be back at its first geometry, despite the move and resize, with
    // Selected on as it was left.
    generate([&](TFormReportWizard& w) {
        EXPECT_EQ(w.geometry(), made);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Welding report"));
        EXPECT_EQ(w.generateButton()->text(), QStringLiteral("Generate"));
        EXPECT_EQ(w.noGpsNote()->text(),
                  QStringLiteral("Selected welds contain no GPS data or were not added to map."));
        check(w, "off", "on");
        w.cancelButton()->click();
    });
    EXPECT_FALSE(startedBuilding);
}

TEST_F(ProtocolWindowTest, TheTablesProtocolAsPdf) {
    TSettings& settings = form().settings();
    // Company data in two <br/>-separated lines and a subtitle, all with Polish characters, must
    // reach the first page line by line.
    settings.SetValue(QStringLiteral("CompanyData"),
                      QStringLiteral("Zakład Usług Wodnych „Łąka”<br/>ul. Żółkiewskiego 17, Kraków<br/>"));
    settings.SetValue(QStringLiteral("ReportSubtitle"), QStringLiteral("Sieć wodociągowa – etap II<br/>"));
    openWelds(60);
    ASSERT_TRUE(generate());
    EXPECT_TRUE(waitVisibleWhileBuilding) << "the wait window runs while the protocol is prepared";
    EXPECT_FALSE(windows->FormLoading().isVisible()) << "and goes once the protocol is shown";
    EXPECT_TRUE(preview().isVisible());
    // The table text went into the hidden editor too.
    EXPECT_EQ(form().editorLines().value(0),
              QStringLiteral("Zgrzewarka elektrooporowa: KORVEX ZDX-400 GPS KX24-0417"));

    const QString pdf = path("protocol.pdf");
    exportPdf(pdf);
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 4) << "60 welds of five lines do not fit fewer pages";
    EXPECT_EQ(pages, preview().pageCount());
    // One false per page: every page is portrait.
    EXPECT_EQ(landscapePages(pdf), std::vector<bool>(static_cast<std::size_t>(pages), false));
    const QStringList text = pdfPages(pdf);
    ASSERT_EQ(text.size(), pages);
    // Page p's footer reads "Strona: p z N".
    for (int p = 0; p < pages; ++p)
        EXPECT_TRUE(text[p].contains(QStringLiteral("Strona: %1 z %2").arg(p + 1).arg(pages)))
            << "page " << p + 1;
    const QStringList first = nonEmptyLines(text[0]);
    for (const char* line :
         {"PROTOKÓŁ ZGRZEWANIA ELEKTROOPOROWEGO", "Dane wykonawcy", "Zakład Usług Wodnych „Łąka”",
          "ul. Żółkiewskiego 17, Kraków", "Sieć wodociągowa – etap II",
          "Zgrzewarka elektrooporowa: KORVEX ZDX-400 GPS KX24-0417"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(text.last().contains(QRegularExpression(QStringLiteral("Data +Pieczątka i podpis"))))
        << "the summary on the last page";

    // Every weld of the table, in the order of the table.
    QStringList weldNumbers;
    // Weld lines are gathered from every page in order. A weld line starts with "|", three digits
    // and a space, and those digits are the weld number.
    for (const QString& page : text)
        for (const QString& line : nonEmptyLines(page))
            if (QRegularExpression(QStringLiteral("^\\|\\d{3} ")).match(line).hasMatch())
                weldNumbers << line.mid(1, 3);
    QStringList expected;
    for (int n = 1; n <= 60; ++n)
        expected << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(weldNumbers, expected);

    // The table is monospaced: its lines, whatever they say, start and end at the same places.
    const QString fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono"))) << fonts.toStdString();
    // Page 2 holds the page counter and table lines only. The table's rules give its left edge and
    // the width of a character; every word of the table starts on that grid.
    const std::vector<PdfWord> words = pdfWords(pdf, 2);
    // The rule is the first word on the page of at least 98 characters, all of them dashes.
    const auto rule = std::find_if(words.begin(), words.end(), [](const PdfWord& w) {
        return w.text.size() >= 98 && w.text.count(u'-') == w.text.size();
    });
    ASSERT_NE(rule, words.end());
    const double left = rule->xMin;
    // The rule's width divided by its character count gives the width of one character: 98 dashes
    // across 470.4 points give 4.8 points.
    const double pitch = (rule->xMax - rule->xMin) / static_cast<double>(rule->text.size());
    // 595.28 points is the width of an A4 portrait page. Less the 28.35-point right margin, and
    // with 0.1 allowed for rounding, the rule must end inside it.
    EXPECT_LE(rule->xMax, 595.28 - 28.35 + 0.1) << "nothing runs past the right margin";
    int onGrid = 0;
    for (const PdfWord& word : words) {
        // Words above the rule, such as the page counter, are skipped.
        if (word.yMin < rule->yMin - 1) continue;
        // A word's start in characters from the rule's left edge must lie within 0.02 of a whole
        // number: 12.01 passes and 12.1 fails.
        const double column = (word.xMin - left) / pitch;
        EXPECT_NEAR(column, std::round(column), 0.02) << word.text.toStdString();
        EXPECT_LE(word.xMax, rule->xMax + 0.1) << word.text.toStdString();
        ++onGrid;
    }
    // At least 500 words must be checked, so the grid check cannot pass on a nearly empty page.
    EXPECT_GE(onGrid, 500);
}

TEST_F(ProtocolWindowTest, PageOrientationFollowsTheSettingAndEnglishTexts) {
    form().SBAngielskiClick();
    openWelds(5);
    const struct {
        const char* value;
        bool landscape;
    } cases[] = {{"True", true}, {"False", false}, {"poziomo", false}};
    for (const auto& c : cases) {
        form().settings().SetValue(QStringLiteral("ReportPageLandscape"), QString::fromLatin1(c.value));
        ASSERT_TRUE(generate()) << c.value;
        const QString pdf = path("orientation.pdf");
        // The previous round's PDF is removed, so the checks read only this round's export.
        QFile::remove(pdf);
        exportPdf(pdf);
        const std::vector<bool> pages = landscapePages(pdf);
        ASSERT_FALSE(pages.empty()) << c.value;
        EXPECT_EQ(pages, std::vector<bool>(pages.size(), c.landscape)) << c.value;
        const QStringList first = nonEmptyLines(pdfPages(pdf).value(0));
        // In English the first non-empty line is the counter "Page: 1 of N".
        EXPECT_EQ(first.value(0), QStringLiteral("Page: 1 of %1").arg(pages.size())) << c.value;
        for (const char* line : {"ELECTROFUSION WELDING REPORT", "Contractor name", "Date", "Signature"})
            EXPECT_TRUE(pdfPages(pdf).join(u'\n').contains(QString::fromLatin1(line))) << line;
        // The preview is closed so that the next generate starts without it.
        preview().close();
    }
}

TEST_F(ProtocolWindowTest, SelectedWeldsOnlyPutsExactlyTheSelectedRowsInTheTable) {
    openWelds(20);
    // The current cell moves to row 5 first, then rows 5 to 9 are selected: five welds.
    windows->grid().setCurrentCell(1, 5);
    windows->grid().selectRows(5, 9);
    ASSERT_TRUE(generate([](TFormReportWizard& w) {
        w.switchButton(TFormReportWizard::Switch::Selected)->click();
        w.generateButton()->click();
    }));
    // The expected lines are the full text report for rows 5 to 9, with the Polish texts and the
    // welder's status text. Its first line is left out of the comparison.
    const QStringList expected = buildTextReport(
        TextReportKind::Full,
        {form().gridManager(), kPolish, form().statusText(StatusPanel::Welder), false, std::pair{5, 9}});
    QStringList shown;
    for (const QString& line : previewText())
        if (line.startsWith(u'|') || line.startsWith(u'-')) shown << line;
    EXPECT_EQ(shown, expected.mid(1)) << "the five welds' blocks under the header";
    EXPECT_EQ(shown.filter(QRegularExpression(QStringLiteral("^\\|\\d{3} "))),
              (QStringList{expected[7], expected[12], expected[17], expected[22], expected[27]}));
    EXPECT_TRUE(expected[7].startsWith(QStringLiteral("|005")));
    EXPECT_TRUE(expected[27].startsWith(QStringLiteral("|009")));
}

TEST_F(ProtocolWindowTest, TheTextViewsProtocolAndAnEmptyTextView) {
    form().SBAngielskiClick();
    openText(QStringLiteral("Zgrzewarka ZDX-400\nline two żółć\nline three"));
    // A non-empty text view alone, with no table, turns on both the menu command and the tool
    // button.
    ASSERT_TRUE(form().action(Command::GenerateProtocol)->isEnabled());
    ASSERT_TRUE(protocolButton()->isEnabled());
    ASSERT_TRUE(generate());
    const QStringList text = previewText();
    const qsizetype at = text.indexOf(QStringLiteral("Zgrzewarka ZDX-400"));
    ASSERT_GE(at, 0) << text.join(u'\n').toStdString();
    // The text view's three lines, Polish letters included, appear in the protocol together and in
    // order.
    EXPECT_EQ(text.mid(at, 3), (QStringList{"Zgrzewarka ZDX-400", "line two żółć", "line three"}));
    preview().close();

    // An empty text view and no table: the command is off, and the wizard run by hand shows nothing.
    openText(QString());
    EXPECT_FALSE(form().action(Command::GenerateProtocol)->isEnabled());
    EXPECT_FALSE(protocolButton()->isEnabled());
    WizardAnswer wizard([](TFormReportWizard& w) { w.generateButton()->click(); });
    // Calling the handler directly gets past the disabled command: the wizard appears and Generate
    // is clicked, yet no build starts.
    protocol().GenerujProtokZgrzewaniaClick();
    EXPECT_TRUE(wizard.seen);
    EXPECT_FALSE(protocol().building());
    // 100 ms of events give a late preview time to appear before its absence is checked.
    QTest::qWait(100);
    EXPECT_FALSE(preview().isVisible());
}

TEST_F(ProtocolWindowTest, AProtocolOf3999WeldsIsPreparedWhileTheWindowGoesOn) {
    openWelds(3999);
    ASSERT_TRUE(generate());
    EXPECT_TRUE(startedBuilding)
        << "the command returned to the window's events before the protocol was ready";
    EXPECT_TRUE(waitVisibleWhileBuilding);
    // 3999 welds fill at least 150 pages.
    EXPECT_GE(preview().pageCount(), 150);
    // Weld numbers above 999 take four digits, so the pattern allows three or four; each of the
    // 3999 welds appears once.
    EXPECT_EQ(previewText().filter(QRegularExpression(QStringLiteral("^\\|\\d{3,4} "))).size(), 3999);
}

TEST_F(ProtocolWindowTest, SavedAsFp3AndOpenedAgainTheSamePages) {
    openWelds(15);
    ASSERT_TRUE(generate());
    // A copy of the shown report, to compare with the report after the saved file is opened again.
    const PreparedReport shown = preview().report();
    {
        ModalAnswerer answers(QMessageBox::Yes);
        answers.files = QStringList{path("saved.fp3")};
        preview().action(TPreviewForm::Command::Save)->trigger();
        EXPECT_TRUE(answers.offeredFilters.value(0).contains(QStringLiteral("*.fp3")));
    }
    preview().close();
    ASSERT_TRUE(QFile::exists(path("saved.fp3")));

    {
        ModalAnswerer answers(QMessageBox::Ok);
        answers.files = QStringList{path("saved.fp3")};
        // Opening the .fp3 file shows no message and brings the same report back into the preview.
        form().action(Command::Open)->trigger();
        EXPECT_EQ(answers.texts, QStringList());
    }
    EXPECT_TRUE(preview().isVisible());
    EXPECT_EQ(preview().report(), shown);
    EXPECT_FALSE(windows->table().tableVisible()) << "the preview takes the table's place";

    // A file of another kind, and one cut short: told why, nothing shown.
    preview().close();
    QFile other(path("other.fp3"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // One file starts like a text report but is not a prepared report. The other holds only the
    // first 5000 bytes of a real one.
    other.write("Zgrzewarka elektrooporowa\r\n");
    other.close();
    QFile cut(path("cut.fp3"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(preparedReportBytes(shown).left(5000));
    cut.close();
    // Each file must give its own Polish message and leave the preview hidden.
    for (const auto& [file, message] : {std::pair{path("other.fp3"), txt::PreparedNotReport[kPolish]},
                                        std::pair{path("cut.fp3"), txt::PreparedTruncated[kPolish]}}) {
        ModalAnswerer answers(QMessageBox::Ok);
        windows->files().OtworzPlik(file);
        EXPECT_EQ(answers.texts, QStringList{message});
        EXPECT_FALSE(preview().isVisible());
    }
}

// A protocol opened over an edited table: the question comes once, before the open; the table
// the preview replaces leaves no unsaved edits behind, and the caption no longer names its file.
TEST_F(ProtocolWindowTest, AnOpenedProtocolLeavesNoUnsavedTableBehind) {
    openWelds(5);
    ASSERT_TRUE(generate());
    {
        ModalAnswerer answers(QMessageBox::Yes);
        answers.files = QStringList{path("saved.fp3")};
        preview().action(TPreviewForm::Command::Save)->trigger();
    }
    preview().close();
    ASSERT_TRUE(QFile::exists(path("saved.fp3")));
    ASSERT_FALSE(form().currentFile().isEmpty());
    // Marking the table as edited makes Open ask whether to save the changes.
    form().setUnsavedChanges(true);
    {
        // No answers the save question, so the edits are dropped, and that question must be the
        // only message.
        ModalAnswerer answers(QMessageBox::No);
        answers.files = QStringList{path("saved.fp3")};
        form().action(Command::Open)->trigger();
        EXPECT_EQ(answers.texts, QStringList{txt::SaveChangesQuestion[kPolish]});
    }
    EXPECT_TRUE(preview().isVisible());
    // Once the preview replaces the table, no edits remain and the current file is cleared.
    EXPECT_FALSE(form().unsavedChanges());
    preview().close();
    EXPECT_FALSE(form().windowTitle().contains(QStringLiteral("ZDX-400")))
        << form().windowTitle().toStdString();
    EXPECT_TRUE(form().currentFile().isEmpty());
    // A later open asks nothing about the table the preview replaced.
    ModalAnswerer answers(QMessageBox::Ok);
    // The next open asks nothing, because no edited table is left.
    answers.files = QStringList{path("saved.fp3")};
    form().action(Command::Open)->trigger();
    EXPECT_EQ(answers.texts, QStringList());
    EXPECT_TRUE(preview().isVisible());
}

TEST_F(ProtocolWindowTest, ThePreviewsPagesZoomPrintPageSetupAndTextExport) {
    openWelds(40);
    ASSERT_TRUE(generate());
    const int pages = preview().pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(preview().pageList()->count(), pages);
    // Page list items count from 1, while currentPage counts from 0.
    EXPECT_EQ(preview().pageList()->item(1)->text(), QStringLiteral("Strona 2"));

    // Row 2 is the third page; Previous goes to 1, Last goes to pages - 1, and Next is then
    // disabled.
    preview().pageList()->setCurrentRow(2);
    EXPECT_EQ(preview().currentPage(), 2);
    preview().action(TPreviewForm::Command::Previous)->trigger();
    EXPECT_EQ(preview().currentPage(), 1);
    preview().action(TPreviewForm::Command::Last)->trigger();
    EXPECT_EQ(preview().currentPage(), pages - 1);
    EXPECT_FALSE(preview().action(TPreviewForm::Command::Next)->isEnabled());

    QWidget* page = preview().findChild<QWidget*>(QStringLiteral("PageView"));
    ASSERT_NE(page, nullptr);
    // The page view's width at 100 percent is the reference for the zoom checks.
    preview().setZoomPercent(100);
    const int width100 = page->width();
    preview().action(TPreviewForm::Command::ZoomIn)->trigger();
    EXPECT_GT(page->width(), width100);
    // One zoom in gives 125 percent. The zoom is in screen pixels per point: 1.25 times the
    // screen's dpi divided by 72 points per inch.
    EXPECT_NEAR(preview().zoom(), 1.25 * preview().logicalDpiY() / 72.0, 1e-9);
    preview().action(TPreviewForm::Command::ZoomOut)->trigger();
    // Two zoom outs from 125 percent end below 100 percent.
    preview().action(TPreviewForm::Command::ZoomOut)->trigger();
    EXPECT_LT(page->width(), width100);

    // Printing goes to the printer the print dialog confirms: here a PDF file.
    preview().printer().setOutputFormat(QPrinter::PdfFormat);
    // With the preview's printer set to PDF, the confirmed print writes printed.pdf, which must
    // have the preview's page count.
    preview().printer().setOutputFileName(path("printed.pdf"));
    {
        ModalAnswerer answers(QMessageBox::Ok);
        preview().action(TPreviewForm::Command::Print)->trigger();
        EXPECT_EQ(answers.printDialogs, 1);
        EXPECT_EQ(answers.texts, QStringList());
    }
    EXPECT_EQ(pdfPageCount(path("printed.pdf")), pages);
    EXPECT_TRUE(pdfPages(path("printed.pdf")).value(0).contains(QStringLiteral("Strona: 1 z %1").arg(pages)));

    // Page setup on landscape paper prepares the protocol again on it.
    preview().printer().setPageOrientation(QPageLayout::Landscape);
    // Page setup is modal and blocks the trigger. A timer every 20 ms accepts the dialog once it
    // is the active modal widget, and it is stopped once the trigger returns.
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    accept.start(20);
    preview().action(TPreviewForm::Command::PageSetup)->trigger();
    accept.stop();
    ASSERT_GE(preview().pageCount(), 1);
    // Every page of the rebuilt report is landscape, and the page list matches the new page count.
    for (const PreparedPage& sheet : preview().report().pages)
        EXPECT_EQ(sheet.orientation(), PageOrientation::Landscape);
    EXPECT_EQ(preview().pageList()->count(), preview().pageCount());

    {
        ModalAnswerer answers(QMessageBox::Yes);
        answers.files = QStringList{path("protocol.txt")};
        preview().action(TPreviewForm::Command::ExportText)->trigger();
    }
    QFile exported(path("protocol.txt"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    // The text export starts with the UTF-8 byte order mark and the first page's counter, and its
    // lines end in CR LF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" +
                                 QStringLiteral("Strona: 1 z %1\r\n").arg(preview().pageCount()).toUtf8()))
        << bytes.left(60).toStdString();
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("PROTOKÓŁ ZGRZEWANIA ELEKTROOPOROWEGO\r\n")));
}

TEST_F(ProtocolWindowTest, TheOptionsPreviewUsesTheUnsavedSettings) {
    form().SBAngielskiClick();
    // A separate settings file holds the unsaved values, apart from the program's own settings.
    TSettings working(path("working.INI"));
    working.SetValue(QStringLiteral("CompanyData"), QStringLiteral("Unsaved Company Ltd<br/>"));
    working.SetValue(QStringLiteral("ShowReportSummary"), QStringLiteral("False"));
    QSignalSpy shown(&protocol(), &TProtocolCommands::protocolShown);
    // The build runs after the call returns, so the test waits up to 30 seconds for protocolShown.
    protocol().previewFromOptions(working);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 30000));
    const QStringList text = previewText();
    EXPECT_TRUE(text.contains(QStringLiteral("Unsaved Company Ltd")));
    // "Date Signature" would be the summary line, which ShowReportSummary False hides.
    EXPECT_FALSE(text.contains(QStringLiteral("Date Signature"))) << "the summary is hidden";
    // Without a table: the full table's header block.
    EXPECT_TRUE(text.contains(QString(98, u'-')));
    // The column names are the start of the full table's header in English.
    EXPECT_TRUE(text.contains(QStringLiteral("|Weld number             |Operator name        |Welding "
                                             "voltage-set     |Cooling time expected   |")));
    // The program's own settings never get CompanyData from the working copy.
    EXPECT_FALSE(form().settings().KeyExists(QStringLiteral("CompanyData")))
        << "the program's settings unchanged";
}

TEST_F(ProtocolWindowTest, TheOptionsDialogsPreviewButtonShowsAPreviewThatTakesTheInput) {
    openWelds(8);
    TFormOpcje& options = windows->FormOpcje();
    bool previewModal = false;
    bool previewActive = false;
    QTimer step;
    // exec shows the options dialog modally, so a timer every 50 ms drives it. First it clicks
    // SBPreview. Once the preview shows and the build is done, it records the preview's modality
    // and whether it is the active modal widget, closes the preview and rejects the options
    // dialog.
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == &options && !preview().isVisible()) {
            auto* button = options.findChild<QPushButton*>(QStringLiteral("SBPreview"));
            ASSERT_NE(button, nullptr);
            button->click();
        } else if (preview().isVisible() && !protocol().building()) {
            // Shown from the modal options dialog, the preview is the modal window now.
            previewModal = preview().windowModality() == Qt::ApplicationModal;
            previewActive = QApplication::activeModalWidget() == &preview();
            preview().close();
            options.reject();
            step.stop();
        }
    });
    step.start(50);
    options.exec();
    EXPECT_TRUE(previewModal);
    EXPECT_TRUE(previewActive);
    // Weld 008, the last of the eight, shows that the preview holds the table's protocol.
    EXPECT_FALSE(previewText().filter(QStringLiteral("|008 ")).isEmpty()) << "the table's protocol";
}
#endif
