/*
 * Prints the main window's table or its text report on a printer kept by TPrintCommands, and opens
 * the system print dialog as the printer setup. Drukuj1Click prints the table when it is visible,
 * otherwise the visible text report, each after the user confirms the printer. print() lays out
 * the lines for a font sized from the page height and, if the widest line would pass the right
 * edge, shrinks the font and lays out again.
 */
#include "ui/print/printcommands.h"

#include "core/print/printtexts.h"
#include "ui/common/messageboxes.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace fdx {
namespace {
constexpr int kLeftMargin = 300;
// The font's pixel size is the page height over this: 6600 px / 75 = 88 px.
constexpr int kFontDivisor = 75;

QFont printerFont(int pixelSize) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    // At least 1 pixel, so even a tiny page or a strong shrink gives a font.
    font.setPixelSize(std::max(pixelSize, 1));
    return font;
}
} // namespace

TPrintCommands::TPrintCommands(PrintViews views, TGridManager& manager, std::function<bool()> traceability,
                               QWidget* dialogParent)
    : QObject(dialogParent), views_(views), manager_(manager), traceability_(std::move(traceability)),
      dialogParent_(dialogParent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TPrintCommands::~TPrintCommands() = default;

void TPrintCommands::Drukuj1Click() {
    const int language = views_.texts.language();
    if (views_.page.textReportVisible() && !views_.page.textReportHasLines()) {
        msg::error(dialogParent_, txt::NothingToPrint[language]);
        views_.texts.UpdateInterfaceLanguage();
        return;
    }
    if (views_.table.tableVisible()) {
        const bool basic = tableLayout_ == TablePrintLayout::Basic;
        // Set before the dialog, so it opens in the layout's orientation: landscape for the basic
        // table, portrait for the others.
        printer_->setPageOrientation(basic ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The table goes to the printer the user confirms, as the text does: a desktop has no
        // printer that is right to print on unasked.
        if (!confirmPrinter()) return;
        const TextReportSource source{
            manager_, language, views_.status.statusText(StatusPanel::Welder), traceability_(), {}};
        const TablePrintLayout layout = tableLayout_;
        // The layout is called with the rows a page holds, and print() may call it twice.
        print(
            *printer_,
            [&](int pageRows) { return layoutTablePrint(layout, source, QDate::currentDate(), pageRows); },
            txt::PrintJobTitle[language]);
        return;
    }
    if (!views_.page.textReportVisible() || !confirmPrinter()) return;
    const QStringList lines = views_.page.textReport().split(u'\n');
    print(
        *printer_, [&](int pageRows) { return layoutTextPrint(lines, pageRows, language); },
        txt::PrintJobTitle[language]);
}

void TPrintCommands::Ustawieniadrukarki1Click() {
    // The system's print dialog is the printer setup here: the printer, its paper and properties
    // are chosen and kept for the next print, and nothing is printed, so its button says so.
    const int language = views_.texts.language();
    QPrintDialog dialog(printer_.get(), dialogParent_);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setWindowTitle(txt::PrinterSetupCaption[language]);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(txt::PrinterSetupAccept[language]);
    // The result is not needed: accepting stores the choices in printer_, cancelling leaves it as
    // it was.
    dialog.exec();
}

bool TPrintCommands::confirmPrinter() {
    QPrintDialog dialog(printer_.get(), dialogParent_);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    return dialog.exec() == QDialog::Accepted;
}

void TPrintCommands::print(QPrinter& printer,
                           const std::function<std::vector<PrintedPage>(int pageRows)>& layout,
                           const QString& jobTitle) {
    printer.setDocName(jobTitle);
    QPainter painter;
    // A printer that does not start reaches the caller as std::runtime_error.
    if (!painter.begin(&printer)) throw std::runtime_error("The printer could not start the print job.");
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int pageHeight = page.height();
    const int pageWidth = page.width();
    QFont font = printerFont(pageHeight / kFontDivisor);
    int lineHeight = QFontMetrics(font, &printer).height();
    std::vector<PrintedPage> pages = layout(printPageRows(pageHeight, lineHeight));
    // A line cut at the paper's edge loses what it says: the font shrinks until the widest fits.
    const int widest = widestPrintedLine(pages);
    const int available = pageWidth - kLeftMargin;
    if (widest > 0) {
        // In a monospace font every character is as wide, so that many 'M's give the widest line's
        // width.
        const int width = QFontMetrics(font, &printer).horizontalAdvance(QString(widest, u'M'));
        if (width > available) {
            // The size shrinks in the ratio of room to width: 88 px with 4800 px of room and 6000
            // px of text gives 70 px; smaller lines fit more rows, so the layout is made again.
            font = printerFont(font.pixelSize() * available / width);
            lineHeight = QFontMetrics(font, &printer).height();
            pages = layout(printPageRows(pageHeight, lineHeight));
        }
    }
    painter.setFont(font);
    // drawText takes the baseline, so the row's top plus the ascent keeps the text inside its row.
    const int ascent = QFontMetrics(font, &printer).ascent();
    for (std::size_t k = 0; k < pages.size(); ++k) {
        if (k > 0) printer.newPage();
        for (const PrintedLine& line : pages[k])
            painter.drawText(line.pageNumber ? pageWidth / 2 : kLeftMargin, line.row * lineHeight + ascent,
                             line.text);
    }
    painter.end();
}

} // namespace fdx
