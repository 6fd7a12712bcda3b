#pragma once
#include "core/print/textprint.h"
#include "ui/common/mainwindowviews.h"

#include <QObject>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace fdx {

class TGridManager;

// The parts of the main window printing reads.
struct PrintViews {
    StatusLine& status;
    InterfaceTexts& texts;
    ReportPage& page;
    WeldTablePage& table;
};

// "Drukuj..." prints what the window shows as monospaced text: the text view's lines, or the
// weld table in the layout of the last text export of this run (basic or full); "Ustawienia
// drukarki...." chooses the printer the next print uses.
class TPrintCommands final : public QObject {
    Q_OBJECT
  public:
    TPrintCommands(PrintViews views, TGridManager& manager, std::function<bool()> traceability,
                   QWidget* dialogParent);
    ~TPrintCommands() override;

    void Drukuj1Click();
    void Ustawieniadrukarki1Click();
    // The text export just made sets the table's print layout.
    void setTableLayout(TablePrintLayout layout) { tableLayout_ = layout; }
    TablePrintLayout tableLayout() const { return tableLayout_; }
    // The printer the commands print on (a test points it at a PDF file).
    QPrinter& printer() { return *printer_; }

    // Prints the pages on the printer: Courier New at the page height / 75 (smaller when the
    // widest line would not fit beside the 300-pixel margin), the page's rows at that line height.
    static void print(QPrinter& printer, const std::function<std::vector<PrintedPage>(int pageRows)>& layout,
                      const QString& jobTitle);

  private:
    // The system's print dialog; false when cancelled.
    bool confirmPrinter();

    PrintViews views_;
    TGridManager& manager_;
    std::function<bool()> traceability_;
    QWidget* dialogParent_;
    std::unique_ptr<QPrinter> printer_;
    TablePrintLayout tableLayout_ = TablePrintLayout::Full;
};

} // namespace fdx
