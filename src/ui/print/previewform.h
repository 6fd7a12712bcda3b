#pragma once
#include "core/app/screentext.h"
#include "core/print/reporttemplate.h"
#include "ui/common/languageaware.h"

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPrinter;
class QScrollArea;

namespace fdx {

class PreviewPage;

// The report preview: the list of pages, the page at a zoom, printing through the system's print
// dialog, page setup, export to PDF and to plain text, and saving the prepared report (.fp3). A
// window of its own beside the main window, not modal.
class TPreviewForm final : public QMainWindow, public LanguageAware {
    Q_OBJECT
  public:
    // Prepares the report again on other paper (page setup of a report built from its template).
    using Reprepare = std::function<PreparedReport(const PaperSetup& paper)>;

    explicit TPreviewForm(QWidget* parent = nullptr);
    ~TPreviewForm() override;
    void applyLanguage(int language) override;

    // Shows the report from its first page. `paper` is what page setup starts from; without
    // `reprepare` page setup only changes the printer's paper (the pages are scaled to it).
    void showReport(PreparedReport report, const QString& title, const PaperSetup& paper,
                    Reprepare reprepare = {});

    enum class Command {
        Print,
        PageSetup,
        ExportPdf,
        ExportText,
        Save,
        First,
        Previous,
        Next,
        Last,
        ZoomIn,
        ZoomOut,
        Close
    };
    QAction* action(Command command) const;

    const PreparedReport& report() const { return report_; }
    int pageCount() const { return static_cast<int>(report_.pages.size()); }
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    // Device pixels a point of the page is shown at (the zoom times the screen's pixels a point).
    double zoom() const;
    // Zoom steps, in per cent; "page width" and "whole page" fit the page to the view.
    void setZoomPercent(int percent);
    void fitPageWidth();
    void fitWholePage();
    QListWidget* pageList() const { return PageList; }
    QPrinter& printer() { return *printer_; }

    void printReport();
    // Prints a report through the system's print dialog without showing it.
    void printWithoutPreview(const PreparedReport& report);
    void pageSetup();
    void exportPdf();
    void exportText();
    void saveReport();

  Q_SIGNALS:
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The page fitted to the view follows the view's size.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Fit { None, Width, Page };
    void buildToolbar();
    void showPage();
    void fillPageList();
    void zoomStep(int direction);
    void zoomChosen(int index);
    void applyFit();
    double fitZoom(Fit fit) const;
    // A file to write from the save dialog; an existing one only when the user agrees to replace
    // it. Empty: nothing to write.
    QString chooseTarget(const ScreenText& filter);

    int language_ = 0;
    PreparedReport report_;
    std::vector<QImage> pictures_;
    QString title_;
    Reprepare reprepare_;
    int current_ = 0;
    double percent_ = 100;
    Fit fit_ = Fit::None;
    std::unique_ptr<QPrinter> printer_;
    std::vector<QAction*> actions_;
    QComboBox* ZoomBox = nullptr;
    QListWidget* PageList = nullptr;
    QScrollArea* PageArea = nullptr;
    PreviewPage* PageView = nullptr;
    QLabel* PageStatus = nullptr;
};

} // namespace fdx
