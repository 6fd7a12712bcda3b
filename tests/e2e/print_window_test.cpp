// Printing from the main window into a PDF file, read back with poppler's pdftotext and pdfinfo:
// the text view page by page, the weld table in the layout of the last text export.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/files/datwriter.h"
#include "core/print/printtexts.h"
#include "core/welds/cellgrid.h"
#include "core/welds/rowparser.h"
#include "pdftext.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "support/weldrow.h"
#include "ui/files/filecommands.h"
#include "ui/print/printcommands.h"
#include "ui/shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fdx;

using test::application;
using test::ModalAnswerer;

using e2e::nonEmptyLines;
using e2e::pdfPages;
using e2e::runTool;

namespace {
// pdfinfo prints a line such as "Page size: 595.28 x 841.89 pts (A4)". The text after its 10
// characters, simplified, holds the width as word 0 and the height as word 2, and the page is
// landscape when the width is the larger.
bool landscape(const QString& pdf) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const auto at = info.indexOf(QLatin1String("Page size:"));
    const QStringList size = info.mid(at + 10).simplified().split(u' ');
    return size.size() >= 3 && size[0].toDouble() > size[2].toDouble();
}

// Each test opens the program windows in a fresh temporary folder and closes them afterwards. The
// printer writes a PDF there, so a confirmed print yields a file that poppler can read.
class PrintWindowTest : public ::testing::Test {
  protected:
    // The application object is made once for the whole suite, before any window opens.
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
        // With the printer set to a PDF file, a confirmed print writes out.pdf instead of going to
        // a real printer. The tests check whether that file exists to tell whether anything was
        // printed.
        windows->printing().printer().setOutputFormat(QPrinter::PdfFormat);
        windows->printing().printer().setOutputFileName(pdf());
    }
    void TearDown() override { test::closeProgramWindows(windows); }

    // A report file of welds with the given error codes, opened in the window.
    void openWelds(const std::vector<std::string>& codes) {
        // The grid has kDatFieldCountWithSamples columns and one row more than there are codes.
        MemoryCellGrid grid(kDatFieldCountWithSamples, static_cast<int>(codes.size()) + 1);
        TGridManager manager(&grid);
        manager.SetLayout(Layout::Dat);
        int number = 1;
        for (const std::string& code : codes) {
            manager.AddRow();
            // Each row gets its running weld number and the code in field 23, and the row's text
            // is parsed into the row just added.
            ParsujWierszDanych(manager, number, test::WeldRowBuilder().number(number).set(23, code).text(),
                               nullptr);
            ++number;
        }
        QFile file(dir.filePath("welds.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The welds are written out as a report file under the model text given here, then opened
        // the way a user opens one. The record count then confirms that each code became one weld.
        file.write(QByteArray::fromStdString(
            DatWriter(DatSignature(), LinkKey()).fileBytes(manager, "QV4MAX 0123")));
        file.close();
        windows->files().OtworzPlik(file.fileName());
        ASSERT_EQ(windows->MForm().gridManager().RecordCount(), static_cast<int>(codes.size()));
    }
    void openText(const QString& text) {
        QFile file(dir.filePath("report.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        windows->files().OtworzPlik(file.fileName());
    }
    // Triggers Print while ModalAnswerer answers message boxes with Ok and accepts or cancels
    // print dialogs as confirm says. It returns the texts of the messages shown and stores the
    // number of print dialogs in dialogs.
    QStringList print(bool confirm = true) {
        ModalAnswerer answers(QMessageBox::Ok);
        answers.confirmPrintDialogs = confirm;
        windows->MForm().action(Command::Print)->trigger();
        dialogs = answers.printDialogs;
        return answers.texts;
    }
    QString pdf() const { return dir.filePath("out.pdf"); }

    QTemporaryDir dir;
    std::unique_ptr<AppWindows> windows;
    int dialogs = 0;
};
} // namespace

TEST_F(PrintWindowTest, TheTextViewIsPrintedPageByPageWithItsHeaders) {
    // English makes the page headers read "Page N".
    windows->MForm().SBAngielskiClick();
    QStringList lines;
    // 150 lines are more than one page holds, so the text runs over at least two pages.
    for (int k = 1; k <= 150; ++k)
        lines << QStringLiteral("line %1 of the report").arg(k);
    openText(lines.join(u'\n'));
    EXPECT_EQ(print(), QStringList());
    EXPECT_EQ(dialogs, 1) << "the text goes to the printer the print dialog confirms";
    const QStringList pages = pdfPages(pdf());
    ASSERT_GE(pages.size(), 2);
    QStringList printed;
    for (int k = 0; k < pages.size(); ++k) {
        QStringList onPage = nonEmptyLines(pages[k]);
        ASSERT_FALSE(onPage.isEmpty());
        // Taking the header off each page leaves only that page's report lines, which are gathered
        // for the final check.
        EXPECT_EQ(onPage.takeFirst(), QStringLiteral("Page %1").arg(k + 1));
        // The last page may be short, so only the pages before it must hold as many lines as the
        // first page less its header.
        if (k + 1 < pages.size()) {
            EXPECT_EQ(onPage.size(), nonEmptyLines(pages[0]).size() - 1) << "full pages alike";
        }
        printed << onPage;
    }
    EXPECT_EQ(printed, lines) << "every line once, in order";
}

TEST_F(PrintWindowTest, AnEmptyTextViewOrACancelledDialogPrintsNothing) {
    // An empty text view shows the Polish nothing-to-print message, opens no print dialog and
    // writes no PDF.
    openText(QString());
    EXPECT_EQ(print(), QStringList{txt::NothingToPrint[kPolish]});
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(QFile::exists(pdf()));

    openText(QStringLiteral("one line"));
    // With confirm false the print dialog is cancelled: it opens once and still no PDF appears.
    EXPECT_EQ(print(false), QStringList());
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(PrintWindowTest, PrinterSetupChoosesThePrinterAndPrintsNothing) {
    openText(QStringLiteral("one line"));
    for (const int language : {0, 1}) {
        language == 0 ? windows->MForm().SBPolskiClick() : windows->MForm().SBAngielskiClick();
        QString title;
        QStringList buttons;
        bool pageRange = true;
        // The printer setup dialog is modal, so the trigger below blocks. A timer 300 ms later
        // inspects the dialog from inside its event loop. It records the title, the visible button
        // texts without their & markers and the page-range option, saves a screenshot, then
        // accepts the dialog.
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isVisible()) buttons.append(button->text().remove(u'&'));
            test::saveShot(*dialog, language == 0 ? QStringLiteral("pl_printer_setup")
                                                  : QStringLiteral("en_printer_setup"));
            dialog->accept();
        });
        windows->MForm().action(Command::PrinterSetup)->trigger();
        EXPECT_EQ(title,
                  language == 0 ? QStringLiteral("Ustawienia drukarki") : QStringLiteral("Printer setup"));
        // Setup only chooses a printer: it offers OK but neither Print nor a page range, and
        // accepting it writes no PDF.
        EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << buttons.join(", ").toStdString();
        EXPECT_FALSE(buttons.contains(QStringLiteral("Print")) ||
                     buttons.contains(QStringLiteral("Wydrukuj")))
            << buttons.join(", ").toStdString();
        EXPECT_FALSE(pageRange);
    }
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(PrintWindowTest, TheTableFollowsTheLastExportsLayout) {
    windows->MForm().SBPolskiClick();
    // Three welds, codes 00, 04 and 00; the basic layout's legend later names these two codes.
    openWelds({"00", "04", "00"});
    // No export yet: the full layout, portrait, four lines a weld.
    EXPECT_EQ(print(), QStringList());
    EXPECT_FALSE(landscape(pdf()));
    QString text = pdfPages(pdf()).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Zgrzewarka elektrooporowa: KORVEX QV4MAX 0123")));
    // The print date is today's, written dd/MM/yyyy right after the colon.
    EXPECT_TRUE(text.contains(QStringLiteral("Data wydruku:") + QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_TRUE(text.contains(QStringLiteral("|Numer zgrzewu")));
    EXPECT_FALSE(text.contains(QStringLiteral("LEGENDA")));

    // Choosing the Basic layout stands for an earlier text export in that layout. The old PDF is
    // removed so that the checks read only the new print.
    windows->printing().setTableLayout(TablePrintLayout::Basic);
    QFile::remove(pdf());
    EXPECT_EQ(print(), QStringList());
    // The basic layout prints landscape, and the two lines after LEGENDA name codes 00 and 04.
    EXPECT_TRUE(landscape(pdf()));
    const QStringList lines = nonEmptyLines(pdfPages(pdf()).join(u'\n'));
    const qsizetype legend = lines.indexOf(QStringLiteral("LEGENDA"));
    ASSERT_GE(legend, 0);
    EXPECT_EQ(lines.mid(legend + 1, 2),
              (QStringList{QStringLiteral("Zgrzew prawidlowy"), QStringLiteral("4.Nap. zgrzew. za niskie")}));
    // The widest line, 179 characters, is printed whole.
    EXPECT_TRUE(lines.contains(QString(179, u'_')));
}
#endif
