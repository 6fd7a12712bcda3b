/*
 * Shows a prepared report in a window of its own: a page list, one page at a zoom in a scroll
 * area, and toolbar actions to print, set up the page, export and save. showReport stores the
 * report, decodes its pictures once into pictures_ and sets the printer's layout. Changes of page,
 * zoom, language or view size end in showPage, which recomputes a fitted zoom, hands the page to
 * the PreviewPage widget and enables the navigation actions. Printing goes through printPages,
 * which paints each page with paintPage at the printer's resolution. Page setup calls the
 * Reprepare callback to lay the report out again, then rebuilds the list and the view.
 */
#include "ui/print/previewform.h"

#include "core/app/eventlog.h"
#include "core/files/filestexts.h"
#include "core/files/filewriteerror.h"
#include "core/print/preparedfile.h"
#include "core/print/protocoltexts.h"
#include "core/reports/reportfile.h"
#include "ui/common/filedialogs.h"
#include "ui/common/messageboxes.h"
#include "ui/common/waitcursor.h"
#include "ui/print/reportpainter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <array>

namespace fdx {
namespace {
// The zoom box lists these steps first, so box item k is kZoomSteps[k]; zoomStep walks them to
// find the next step.
constexpr std::array kZoomSteps{25, 50, 75, 100, 125, 150, 200, 300, 400};
// The two fit items follow the steps: with nine steps, page width is item 9 and whole page item
// 10.
constexpr int kPageWidthItem = static_cast<int>(kZoomSteps.size());
constexpr int kWholePageItem = kPageWidthItem + 1;
// Grey around the page in the view, in pixels.
constexpr int kPageGap = 16;

// Prints the pages first to last (from 0), each in its own orientation and scaled down when the
// printer's paper is smaller. False when the printer does not start.
bool printPages(QPrinter& printer, const PreparedReport& report, int first, int last) {
    // The range is clamped to the report; an empty report or a range past its end (from 11 to 14
    // on 10 pages becomes 11 to 9) prints nothing and counts as a failure.
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(report.pages.size()) - 1);
    if (first > last) return false;
    // The pictures are decoded once for the whole job and shared by every page.
    const std::vector<QImage> pictures = decodePictures(report);
    // In full-page mode the painter's origin is the paper's corner, not the printable area's.
    printer.setFullPage(true);
    const auto orient = [&](const PreparedPage& page) {
        printer.setPageOrientation(page.orientation() == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);
    };
    // The first page's orientation is set before begin() starts the job; each later page sets its
    // own before newPage().
    orient(report.pages[static_cast<std::size_t>(first)]);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int k = first; k <= last; ++k) {
        const PreparedPage& page = report.pages[static_cast<std::size_t>(k)];
        if (k > first) {
            orient(page);
            printer.newPage();
        }
        // The page shrinks to the printer's paper, never grows.
        const QSizeF paper = printer.pageLayout().fullRectPoints().size();
        // For example, an A4 portrait page (595 x 842 pt) on Letter paper (612 x 792 pt) gives
        // min(1, 1.03, 0.94) = 0.94.
        const double fit = std::min({1.0, paper.width() / page.width, paper.height() / page.height});
        // The scale is device pixels per point of the page: at 1200 dpi and a fit of 1 that is
        // 1200 / 72 = 16.7.
        paintPage(painter, page, pictures, printer.resolution() / 72.0 * fit);
    }
    // end() tells whether the job finished, and that is the result.
    return painter.end();
}
} // namespace

// One page of the report on white paper, at the preview's zoom.
class PreviewPage final : public QWidget {
  public:
    explicit PreviewPage(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PageView")); }

    // Only pointers are kept, so the page and the pictures must stay alive while this widget can
    // paint them; the form passes its own report_ and pictures_.
    void show(const PreparedPage* page, const std::vector<QImage>* pictures, double scale) {
        page_ = page;
        pictures_ = pictures;
        scale_ = scale;
        const QSize paper = page ? QSizeF(page->width * scale, page->height * scale).toSize() : QSize();
        // The widget takes the zoomed page's size plus a gap on each side, so the scroll area
        // scrolls once the page is larger than the view; a 595 x 842 pt page at scale 1 gives 627
        // x 874. Without a page only the gaps remain.
        setFixedSize(paper + QSize(2 * kPageGap, 2 * kPageGap));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The whole widget is filled dark first, which leaves the gap around the sheet grey.
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (!page_) return;
        painter.translate(kPageGap, kPageGap);
        // White paper under the page's content, since the background is dark.
        painter.fillRect(QRectF(0, 0, page_->width * scale_, page_->height * scale_), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintPage(painter, *page_, *pictures_, scale_);
    }

  private:
    const PreparedPage* page_ = nullptr;
    const std::vector<QImage>* pictures_ = nullptr;
    double scale_ = 1;
};

// The printer lives as long as the form, so the choices made in its print and page setup dialogs
// carry over from one print to the next.
TPreviewForm::TPreviewForm(QWidget* parent)
    : QMainWindow(parent, Qt::Window), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("PreviewForm"));
    resize(1200, 900);
    buildToolbar();
    auto* splitter = new QSplitter(this);
    PageList = new QListWidget(splitter);
    PageList->setObjectName(QStringLiteral("PageList"));
    PageList->setMaximumWidth(160);
    PageArea = new QScrollArea(splitter);
    PageArea->setObjectName(QStringLiteral("PageArea"));
    PageArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PageArea->setBackgroundRole(QPalette::Dark);
    // The filter lets a fitted zoom follow the scroll area's resizes.
    PageArea->installEventFilter(this);
    PageView = new PreviewPage(PageArea);
    PageArea->setWidget(PageView);
    splitter->addWidget(PageList);
    splitter->addWidget(PageArea);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    PageStatus = new QLabel(statusBar());
    PageStatus->setObjectName(QStringLiteral("PageStatus"));
    statusBar()->addWidget(PageStatus);
    // The row is -1 while the list is cleared; fillPageList and setCurrentPage block the list's
    // signals so their own row changes do not come back here.
    connect(PageList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) setCurrentPage(row);
    });
}

TPreviewForm::~TPreviewForm() = default;

void TPreviewForm::buildToolbar() {
    auto* bar = addToolBar(QStringLiteral("Preview"));
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // action() indexes actions_ by the Command value, so each add appends exactly one action and a
    // new action must be added at its Command's place.
    const auto add = [this, bar](const QIcon& icon, auto handler) {
        QAction* entry = bar->addAction(icon, QString());
        connect(entry, &QAction::triggered, this, handler);
        actions_.push_back(entry);
    };
    // In the order of Command.
    add(style()->standardIcon(QStyle::SP_DialogOkButton), &TPreviewForm::printReport);
    add(style()->standardIcon(QStyle::SP_FileDialogDetailedView), &TPreviewForm::pageSetup);
    add(style()->standardIcon(QStyle::SP_DriveFDIcon), &TPreviewForm::exportPdf);
    add(style()->standardIcon(QStyle::SP_FileIcon), &TPreviewForm::exportText);
    add(style()->standardIcon(QStyle::SP_DialogSaveButton), &TPreviewForm::saveReport);
    bar->addSeparator();
    add(style()->standardIcon(QStyle::SP_MediaSkipBackward), [this] { setCurrentPage(0); });
    // A page out of range, such as one before the first, is clamped by setCurrentPage.
    add(style()->standardIcon(QStyle::SP_MediaSeekBackward), [this] { setCurrentPage(current_ - 1); });
    add(style()->standardIcon(QStyle::SP_MediaSeekForward), [this] { setCurrentPage(current_ + 1); });
    add(style()->standardIcon(QStyle::SP_MediaSkipForward), [this] { setCurrentPage(pageCount() - 1); });
    bar->addSeparator();
    // The zoom buttons show "+" and "-"; the style has no pictures for them.
    add(QIcon(), [this] { zoomStep(1); });
    add(QIcon(), [this] { zoomStep(-1); });
    ZoomBox = new QComboBox(bar);
    ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    // The two empty items after the steps are the fits, named in applyLanguage.
    for (const int step : kZoomSteps)
        ZoomBox->addItem(QStringLiteral("%1%").arg(step));
    ZoomBox->addItem(QString());
    ZoomBox->addItem(QString());
    // Page width is the starting zoom; showPage computes its percent once a report is shown.
    ZoomBox->setCurrentIndex(kPageWidthItem);
    fit_ = Fit::Width;
    // activated fires only on the user's choice, not on the zoom methods' setCurrentIndex calls,
    // so those do not come back to zoomChosen.
    connect(ZoomBox, &QComboBox::activated, this, &TPreviewForm::zoomChosen);
    bar->addWidget(ZoomBox);
    bar->addSeparator();
    // Close is added last, at Command::Close.
    add(style()->standardIcon(QStyle::SP_DialogCloseButton), &QWidget::close);
    for (QAction* entry :
         {action(Command::First), action(Command::Previous), action(Command::Next), action(Command::Last)})
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(entry)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The minus is the typographic sign U+2212, not a hyphen.
    for (const auto& [command, sign] :
         {std::pair{Command::ZoomIn, "+"}, std::pair{Command::ZoomOut, "\u2212"}})
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action(command)))) {
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            QFont larger = button->font();
            larger.setBold(true);
            larger.setPointSizeF(larger.pointSizeF() * 1.4);
            button->setFont(larger);
            // The sign goes into the icon text, which a text-only button shows; applyLanguage's
            // setText does not replace an icon text set explicitly.
            action(command)->setIconText(QString::fromUtf8(sign));
        }
    action(Command::Previous)->setShortcut(QKeySequence::MoveToPreviousPage);
    action(Command::Next)->setShortcut(QKeySequence::MoveToNextPage);
    action(Command::ZoomIn)->setShortcut(QKeySequence::ZoomIn);
    action(Command::ZoomOut)->setShortcut(QKeySequence::ZoomOut);
}

// at() throws std::out_of_range if the enum and actions_ get out of step.
QAction* TPreviewForm::action(Command command) const {
    return actions_.at(static_cast<std::size_t>(command));
}

void TPreviewForm::applyLanguage(int language) {
    language_ = language;
    // The report's title follows a dash once a report has been shown.
    setWindowTitle(txt::PreviewCaption[language] +
                   (title_.isEmpty() ? QString() : QStringLiteral(" - ") + title_));
    // texts[k] names actions_[k]: twelve entries in Command's order for the twelve actions.
    const ScreenText* texts[] = {&txt::PreviewPrint,        &txt::PreviewPageSetup, &txt::PreviewExportPdf,
                                 &txt::PreviewExportText,   &txt::PreviewSave,      &txt::PreviewFirstPage,
                                 &txt::PreviewPreviousPage, &txt::PreviewNextPage,  &txt::PreviewLastPage,
                                 &txt::PreviewZoomIn,       &txt::PreviewZoomOut,   &txt::PreviewClose};
    for (std::size_t k = 0; k < actions_.size(); ++k) {
        actions_[k]->setText((*texts[k])[language]);
        actions_[k]->setToolTip((*texts[k])[language]);
    }
    ZoomBox->setItemText(kPageWidthItem, txt::PreviewPageWidth[language]);
    ZoomBox->setItemText(kWholePageItem, txt::PreviewWholePage[language]);
    // The page list is rebuilt because its items carry the page name in the new language.
    fillPageList();
    showPage();
}

void TPreviewForm::showReport(PreparedReport report, const QString& title, const PaperSetup& paper,
                              Reprepare reprepare) {
    report_ = std::move(report);
    // Decoded once a report, then reused by every repaint.
    pictures_ = decodePictures(report_);
    title_ = title;
    reprepare_ = std::move(reprepare);
    // PaperSetup holds the portrait width and height; the orientation comes from the layout, not
    // from swapping them.
    const QSizeF portrait(paper.paperWidth, paper.paperHeight);
    // FuzzyMatch turns a size close to a standard one into that standard size, so the dialogs can
    // name it.
    printer_->setPageLayout(QPageLayout(
        QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
        paper.orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(paper.marginLeft, paper.marginTop, paper.marginRight, paper.marginBottom),
        QPageLayout::Point, QMarginsF()));
    printer_->setDocName(title);
    current_ = 0;
    // applyLanguage also refreshes the title, the page list and the page shown, so it serves as
    // the refresh for the new report.
    applyLanguage(language_);
    // Save and page setup stay enabled on an empty report; printing and the exports do not.
    for (const Command command : {Command::Print, Command::ExportPdf, Command::ExportText})
        action(command)->setEnabled(!report_.pages.empty());
    // Shown from a modal dialog (the options' preview), the preview must take the input itself.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modality = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    // Changing the modality of a visible window has no effect, so the window is hidden first and
    // shown again below.
    if (windowModality() != modality) {
        hide();
        setWindowModality(modality);
    }
    // An already open preview comes to the front with the new report.
    show();
    raise();
    activateWindow();
}

void TPreviewForm::fillPageList() {
    // Blocked, so rebuilding and reselecting the rows does not go through setCurrentPage, which
    // would also scroll to the top.
    const QSignalBlocker quiet(PageList);
    PageList->clear();
    for (int k = 1; k <= pageCount(); ++k)
        PageList->addItem(txt::PreviewPageItem[language_].arg(k));
    PageList->setCurrentRow(current_);
}

void TPreviewForm::setCurrentPage(int page) {
    if (report_.pages.empty()) return;
    // For example, Next on the last of 5 pages asks for page 5 and stays at 4.
    current_ = std::clamp(page, 0, pageCount() - 1);
    const QSignalBlocker quiet(PageList);
    PageList->setCurrentRow(current_);
    showPage();
    // Each new page starts at its top.
    PageArea->verticalScrollBar()->setValue(0);
}

double TPreviewForm::zoom() const {
    // For example, 100% on a 96 dpi screen gives 96 / 72 = 1.33 pixels a point.
    return percent_ / 100.0 * logicalDpiY() / 72.0;
}

double TPreviewForm::fitZoom(Fit fit) const {
    // With no pages the current percent is kept.
    if (report_.pages.empty()) return percent_;
    const PreparedPage& page = report_.pages[static_cast<std::size_t>(current_)];
    // The room without scroll bars, less the vertical one a page wider than the view needs: the
    // fit does not change as the bars come and go.
    const QSize view = PageArea->maximumViewportSize() -
                       QSize(2 * kPageGap + PageArea->verticalScrollBar()->sizeHint().width(), 2 * kPageGap);
    const double pixelsAPoint = logicalDpiY() / 72.0;
    // For example, a view 900 px wide at 96 dpi and a 595 pt page give 900 / (595 x 1.333) x 100 =
    // 113%.
    double percent = view.width() / (page.width * pixelsAPoint) * 100;
    // The whole page takes the smaller of the width and height fits, so the whole sheet is in
    // view.
    if (fit == Fit::Page) percent = std::min(percent, view.height() / (page.height * pixelsAPoint) * 100);
    // The 5% floor keeps a tiny or hidden view from giving a zero or negative zoom.
    return std::max(percent, 5.0);
}

void TPreviewForm::setZoomPercent(int percent) {
    fit_ = Fit::None;
    percent_ = percent;
    const auto step = std::find(kZoomSteps.begin(), kZoomSteps.end(), percent);
    // A percent that is no step, such as 113 from a fit, leaves no item selected in the box.
    ZoomBox->setCurrentIndex(step != kZoomSteps.end() ? static_cast<int>(step - kZoomSteps.begin()) : -1);
    showPage();
}

void TPreviewForm::fitPageWidth() {
    fit_ = Fit::Width;
    ZoomBox->setCurrentIndex(kPageWidthItem);
    showPage();
}

void TPreviewForm::fitWholePage() {
    fit_ = Fit::Page;
    ZoomBox->setCurrentIndex(kWholePageItem);
    showPage();
}

void TPreviewForm::zoomChosen(int index) {
    if (index == kPageWidthItem)
        fitPageWidth();
    else if (index == kWholePageItem)
        fitWholePage();
    else if (index >= 0)
        setZoomPercent(kZoomSteps[static_cast<std::size_t>(index)]);
}

void TPreviewForm::zoomStep(int direction) {
    // The next step above (or below) the zoom shown, also from a fitted zoom.
    int next = direction > 0 ? kZoomSteps.back() : kZoomSteps.front();
    for (const int step : kZoomSteps)
        if (direction > 0 ? (step > percent_ + 0.5 && step < next) : (step < percent_ - 0.5 && step > next))
            next = step;
    setZoomPercent(next);
}

void TPreviewForm::showPage() {
    // Recomputed on every show, since the next page may have another size or orientation than the
    // last.
    if (fit_ != Fit::None) percent_ = fitZoom(fit_);
    const PreparedPage* page =
        report_.pages.empty() ? nullptr : &report_.pages[static_cast<std::size_t>(current_)];
    PageView->show(page, &pictures_, zoom());
    PageStatus->setText(page ? txt::PreviewPageStatus[language_].arg(current_ + 1).arg(pageCount())
                             : QString());
    // With no pages current_ is 0, so all four navigation actions stay disabled.
    action(Command::First)->setEnabled(current_ > 0);
    action(Command::Previous)->setEnabled(current_ > 0);
    action(Command::Next)->setEnabled(current_ + 1 < pageCount());
    action(Command::Last)->setEnabled(current_ + 1 < pageCount());
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    // Only a fitted zoom depends on the view's size; a fixed percent ignores resizes.
    if (watched == PageArea && event->type() == QEvent::Resize && fit_ != Fit::None) showPage();
    return QMainWindow::eventFilter(watched, event);
}

void TPreviewForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // closed is emitted on every close event, after the base handling.
    Q_EMIT closed();
}

void TPreviewForm::printReport() {
    if (report_.pages.empty()) return;
    QPrintDialog dialog(printer_.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // The dialog counts pages from 1 and printPages from 0, hence the -1 below: pages 2 to 3 print
    // indices 1 to 2.
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return;
    const bool range = printer_->printRange() == QPrinter::PageRange;
    const int first = range ? printer_->fromPage() - 1 : 0;
    const int last = range ? printer_->toPage() - 1 : pageCount() - 1;
    WaitCursor wait;
    if (!printPages(*printer_, report_, first, last)) msg::error(this, txt::PreviewPrintFailed[language_]);
}

// The same printer as the preview's, so its choices carry over; this dialog offers no page range.
void TPreviewForm::printWithoutPreview(const PreparedReport& report) {
    if (report.pages.empty()) return;
    QPrintDialog dialog(printer_.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    WaitCursor wait;
    if (!printPages(*printer_, report, 0, static_cast<int>(report.pages.size()) - 1))
        msg::error(this, txt::PreviewPrintFailed[language_]);
}

void TPreviewForm::pageSetup() {
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    // A cancelled dialog leaves the report as it was.
    if (dialog.exec() != QDialog::Accepted || !reprepare_) return;
    const QPageLayout layout = printer_->pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    // The shorter side is taken as the width whichever way the page size is given, since
    // PaperSetup holds the portrait size and the orientation apart.
    const PaperSetup setup{std::min(paper.width(), paper.height()),
                           std::max(paper.width(), paper.height()),
                           layout.orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                          : PageOrientation::Portrait,
                           margins.left(),
                           margins.top(),
                           margins.right(),
                           margins.bottom()};
    WaitCursor wait;
    report_ = reprepare_(setup);
    pictures_ = decodePictures(report_);
    // The page shown stays if it still exists; on a shorter report it becomes the last page (page
    // 7 of 5 pages becomes 4), on an empty one 0.
    current_ = std::min(current_, std::max(pageCount() - 1, 0));
    fillPageList();
    showPage();
}

QString TPreviewForm::chooseTarget(const ScreenText& filter) {
    const QString fileName = chooseFileToSave(this, filter[language_], 1, QString());
    // An empty name (the dialog cancelled) or a new file goes back as it is.
    if (fileName.isEmpty() || !QFile::exists(fileName)) return fileName;
    const QString question =
        txt::ReplaceFileBefore[language_] + QFileInfo(fileName).fileName() + txt::ReplaceFileAfter[language_];
    // No is the default answer, so Enter keeps the existing file.
    return msg::ask(this, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes
               ? fileName
               : QString();
}

void TPreviewForm::exportPdf() {
    const QString fileName = chooseTarget(txt::PreviewPdfFilter);
    if (fileName.isEmpty()) return;
    WaitCursor wait;
    // QSaveFile writes to a temporary file; without a commit the temporary is discarded when file
    // goes out of scope.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        // The system's reason goes to the event log; the user sees the translated message.
        EventLog::line(QStringLiteral("exportPdf: ") + file.errorString());
        msg::error(this, txt::FileOpenForWriteFailed[language_]);
        return;
    }
    // The file takes the place of an older one only when the whole report is in it.
    if (!writePdf(report_, file, title_) || !file.commit()) {
        EventLog::line(QStringLiteral("exportPdf: ") + file.errorString());
        msg::error(this, txt::FileWriteFailed[language_]);
    }
}

void TPreviewForm::exportText() {
    const QString fileName = chooseTarget(txt::PreviewTextFilter);
    if (fileName.isEmpty()) return;
    try {
        // Failures arrive as FileWriteError, which gives the log line and the message in the
        // user's language.
        writeTextReport(fileName, preparedReportText(report_));
    } catch (const FileWriteError& e) {
        EventLog::line(e.what());
        msg::error(this, e.message(language_));
    }
}

void TPreviewForm::saveReport() {
    const QString fileName = chooseTarget(txt::PreviewReportFilter);
    if (fileName.isEmpty()) return;
    try {
        // Inside the try, so the cursor is restored before the error box appears.
        WaitCursor wait;
        savePreparedReport(fileName, report_);
    } catch (const FileWriteError& e) {
        EventLog::line(e.what());
        msg::error(this, e.message(language_));
    }
}

} // namespace fdx
