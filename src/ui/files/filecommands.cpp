/*
 * Carries out the main window's file commands: opening a file, Save As, clearing the screen, and
 * exporting the weld table as a text report or a spreadsheet. Opening starts in Otwrz1Click or
 * openNamed. Both refuse while a welder job runs or while unsaved changes are unsettled. open then
 * resets the views and the manager, and OtworzPlik hands the file to a reader chosen by its kind.
 * Each successful open ends by pointing the document state at the file and clearing its unsaved
 * flag. Saves pick a name, ask before replacing, and then call a writer; any FileWriteError is
 * logged and shown, and the command returns false.
 */
#include "ui/files/filecommands.h"

#include "core/app/apptexts.h"
#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/common/cp1250.h"
#include "core/files/datreader.h"
#include "core/files/datwriter.h"
#include "core/files/filestexts.h"
#include "core/files/savefile.h"
#include "core/files/textfile.h"
#include "core/files/welderidentification.h"
#include "core/files/weldspreadsheet.h"
#include "core/files/xlsfile.h"
#include "core/link/welderlink.h"
#include "core/reports/columnreport.h"
#include "core/reports/reportfile.h"
#include "core/reports/reportstexts.h"
#include "core/welds/gridmanager.h"
#include "ui/common/filedialogs.h"
#include "ui/common/formloading.h"
#include "ui/common/messageboxes.h"
#include "ui/common/unsavedchanges.h"

#include <QFile>
#include <QFileInfo>

namespace fdx {
namespace {
// The time given to the channel drain when the screen is cleared while the welder is connected.
constexpr std::chrono::milliseconds kClearDrainLimit{600};

// An empty string when the file had no welder line; tableFileOpened writes it anyway, which blanks
// the panel.
QString panelTextOf(const std::optional<WelderIdentification>& welder) {
    return welder ? fromCp1250(welder->panelText()) : QString();
}

// A confirmation box with OK alone.
void confirm(QWidget* parent, const QString& text) {
    // OK is both the only button and the default, and the answer is ignored, so the box only
    // informs.
    msg::ask(parent, text, QMessageBox::Ok, QMessageBox::Ok);
}

// The writers save the welds the table shows; while this lives they see every weld.
class FilterLifted {
  public:
    // The filter state is read before it is lifted so that the destructor restores exactly it,
    // even when the save leaves by an exception.
    explicit FilterLifted(TGridManager& manager) : manager_(manager), filtered_(manager.IsFiltered()) {
        manager_.SetFiltered(false);
    }
    ~FilterLifted() { manager_.SetFiltered(filtered_); }
    // Not copyable, so only one object restores the filter.
    FilterLifted(const FilterLifted&) = delete;
    FilterLifted& operator=(const FilterLifted&) = delete;

  private:
    TGridManager& manager_;
    bool filtered_;
};
} // namespace

TFileCommands::TFileCommands(FileViews views, TGridManager& manager, TSettings& settings, WelderLink& link,
                             TFormLoading& wait, std::function<bool()> traceability, QWidget* dialogParent)
    : QObject(dialogParent), views_(views), manager_(manager), settings_(settings), link_(link), wait_(wait),
      traceability_(std::move(traceability)), dialogParent_(dialogParent) {}

void TFileCommands::Otwrz1Click() {
    // A welder job fills the records: a file would replace them under it.
    if (link_.jobs.busy() || !unsavedChangesSettled(dialogParent_, views_.document, language())) return;
    // An empty name means the dialog was cancelled.
    const QString fileName = chooseFileToOpen(dialogParent_, txt::OpenFilter[language()]);
    if (!fileName.isEmpty()) open(fileName);
}

void TFileCommands::openNamed(const QString& fileName) {
    // The same guards as the menu command, because a dropped file must not bypass the
    // unsaved-changes question.
    if (link_.jobs.busy() || !unsavedChangesSettled(dialogParent_, views_.document, language())) return;
    open(fileName);
}

void TFileCommands::open(const QString& fileName) {
    views_.page.showReportPage();
    // This check comes before any view is cleared, so making the bundle leaves the screen as it
    // was apart from the report page.
    if (makeReleaseBundle_ && fileName.contains(QLatin1String("OpenThisToMakeZipBundleAndManifest"))) {
        makeReleaseBundle_(fileName);
        return;
    }
    if (views_.page.textReportVisible()) {
        views_.page.hideTextReport();
        views_.page.clearTextReport();
    }
    // Filters and the manager's pool are cleared before the reader runs, so the old table's
    // filters do not apply to the new file's welds.
    views_.table.clearFilters();
    manager_.PoolClear();
    // Any std::exception from a reader is logged and reported. The wait window is hidden because a
    // reader may have left it shown. The views keep whatever the reader changed before it threw.
    try {
        OtworzPlik(fileName);
    } catch (const std::exception& e) {
        EventLog::line("OtworzPlik();" + std::string(e.what()));
        wait_.hide();
        msg::error(dialogParent_, txt::FileUnableToOpen[language()] + u'\n' + QString::fromUtf8(e.what()));
    }
}

void TFileCommands::OtworzPlik(const QString& fileName) {
    switch (openedFileKind(fileName)) {
    case OpenedFileKind::ReportFile:
        openReportFile(fileName);
        break;
    case OpenedFileKind::WeldTable:
        openWeldTable(fileName);
        break;
    case OpenedFileKind::Text:
        openTextFile(fileName);
        break;
    case OpenedFileKind::Protocol:
        // Without a protocol opener, this case falls through and the file counts as an unknown
        // format.
        if (openProtocol_) {
            // The table gives way to the preview only when the protocol can be shown; what it
            // held was settled before the open, so nothing unsaved stays behind it.
            if (openProtocol_(fileName)) {
                views_.table.hideTable(false);
                views_.document.setUnsavedChanges(false);
                views_.document.setCurrentFile(QString());
                views_.document.setCaptionFile(QString());
            }
            wait_.hide();
            break;
        }
        [[fallthrough]];
    case OpenedFileKind::Unknown:
        confirm(dialogParent_, txt::FileFormatUnknown[language()]);
        wait_.hide();
        break;
    }
    // The file is already open at this point, so a failure in the language refresh is only logged.
    try {
        views_.texts.UpdateInterfaceLanguage();
    } catch (const std::exception& e) {
        EventLog::line("UpdateInterfaceLanguage();" + std::string(e.what()));
    }
}

void TFileCommands::openReportFile(const QString& fileName) {
    // The reader checks the signature stored in the settings and uses the current channel key.
    const DatReader reader(DatSignature::fromSettings(settings_), link_.channel.key());
    wait_.showMessage(txt::FileOpening[language()]);
    const DatReadResult result = reader.read(fileName, manager_);
    wait_.hide();
    const QString message = datReadMessage(result, language());
    // CannotOpen, NotReportFile and Overwritten only report and leave the table as it was.
    // Corrupted also hides the table. Done and DataError go on to load the editor lines and the
    // table state.
    switch (result.outcome) {
    case DatReadOutcome::CannotOpen:
    case DatReadOutcome::NotReportFile:
        confirm(dialogParent_, message);
        return;
    case DatReadOutcome::Overwritten:
        msg::error(dialogParent_, message);
        return;
    case DatReadOutcome::Corrupted:
        views_.table.hideTable(true);
        msg::error(dialogParent_, message);
        return;
    case DatReadOutcome::Done:
    case DatReadOutcome::DataError:
        break;
    }
    QStringList editorLines;
    // Each line is converted from CP1250 and collected, then passed to the editor in one call.
    editorLines.reserve(static_cast<qsizetype>(result.editorLines.size()));
    for (const std::string& line : result.editorLines)
        editorLines << fromCp1250(line);
    views_.editor.setEditorLines(editorLines);
    tableFileOpened(fileName, panelTextOf(result.welder));
    // The welds before the damage stay in the table.
    if (result.outcome == DatReadOutcome::DataError) msg::error(dialogParent_, message);
}

void TFileCommands::openWeldTable(const QString& fileName) {
    // The table is opened even when the result carries a failure, so the welds that were read
    // stay, and the error is shown afterwards.
    const XlsReadResult result = readXlsFile(fileName, manager_);
    tableFileOpened(fileName, panelTextOf(result.welder));
    if (!result.failure.empty()) msg::error(dialogParent_, xlsReadFailureText(result, language()));
}

void TFileCommands::tableFileOpened(const QString& fileName, const QString& welderPanel) {
    // A file without a welder line must not keep showing the welder of the table before it.
    views_.status.setStatusText(StatusPanel::Welder, welderPanel);
    views_.page.hideTextReport();
    views_.table.showOpenedTable();
    views_.document.setCaptionFile(fileName);
    views_.document.setCurrentFile(fileName);
    views_.document.setUnsavedChanges(false);
}

void TFileCommands::openTextFile(const QString& fileName) {
    // The view keeps lines, not Windows line ends.
    const QString text = readTextFile(fileName).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    views_.table.hideTable(false);
    views_.page.setTextReport(text);
    views_.page.showTextReport();
    views_.document.setCaptionFile(fileName);
    views_.document.setCurrentFile(fileName);
    views_.document.setUnsavedChanges(false);
    // The layout is switched to Text so that later saves and prints treat the screen as a text
    // view.
    manager_.SetLayout(Layout::Text);
}

bool TFileCommands::askReplace(const QString& fileName, const ScreenText& after) {
    // Only the file name, without its directory, goes between the two texts. No is the default, so
    // pressing Enter keeps the file.
    return msg::ask(dialogParent_,
                    txt::ReplaceFileBefore[language()] + QFileInfo(fileName).fileName() + after[language()],
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TFileCommands::Zapiszjako1Click() {
    if (link_.jobs.busy()) return false;
    // Three cases are handled: nothing shown (column report), the table (its own format), and the
    // text view (plain text).
    const int lang = language();
    const bool table = views_.table.tableVisible();
    const bool text = views_.page.textReportVisible();
    const Layout layout = manager_.GetLayout();
    if (!table && !text) {
        // Nothing on screen but the records: the 80-column report of them.
        const QString fileName = chooseFileToSave(dialogParent_, txt::SaveHtmlOrTextFilter[lang], 2,
                                                  views_.document.currentFile());
        if (fileName.isEmpty() || !writeColumnReportFile(fileName)) return false;
        views_.document.setCaptionFile(fileName);
        views_.document.setUnsavedChanges(false);
        return true;
    }
    // A filter hides welds: saving only the shown ones, over the original perhaps, must be meant.
    bool onlyShown = false;
    // For example, with 40 of 100 welds shown, the question cites 40 and 100. Yes saves the 40, No
    // saves all 100, and Cancel stops.
    if (table && manager_.VisibleCount() < manager_.RecordCount()) {
        const auto answer = msg::ask(
            dialogParent_,
            txt::SaveOnlyShownQuestion[lang].arg(manager_.VisibleCount()).arg(manager_.RecordCount()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        if (answer == QMessageBox::Cancel) return false;
        onlyShown = answer == QMessageBox::Yes;
    }
    // The text view gets the text filter; the table gets the XLS or DAT filter according to its
    // layout. The number passed with it is the filter index preselected in the dialog.
    const ScreenText& filter =
        !table ? txt::SaveTextFilter : (layout == Layout::Xls ? txt::SaveXlsFilter : txt::SaveDatFilter);
    const QString fileName = chooseFileToSave(
        dialogParent_, filter[lang], table ? 1 : 3,
        defaultSaveName(views_.document.currentFile(), views_.status.statusText(StatusPanel::Welder)));
    if (fileName.isEmpty()) return false;
    if (table) {
        // The refusal depends on both the layout and the chosen name, and it is checked before the
        // replace question.
        if (const ScreenText* refusal = tableSaveRefusal(layout, fileName)) {
            msg::error(dialogParent_, (*refusal)[lang]);
            return false;
        }
    }
    if (QFile::exists(fileName) && !askReplace(fileName, txt::ReplaceFileAfter)) return false;
    if (table) {
        // With onlyShown set, the save runs under the current filter. Otherwise FilterLifted spans
        // the save and then restores the filter.
        if (onlyShown) return saveTable(fileName);
        const FilterLifted everyWeld(manager_);
        return saveTable(fileName);
    }
    try {
        writeTextFile(fileName, views_.page.textReport());
    } catch (const FileWriteError& e) {
        EventLog::line(e.what());
        msg::error(dialogParent_, e.message(lang));
        return false;
    }
    views_.document.setUnsavedChanges(false);
    return true;
}

bool TFileCommands::saveTable(const QString& fileName) {
    // The identification written into the file is the welder panel's text, converted to CP1250.
    const std::string identification = toCp1250(views_.status.statusText(StatusPanel::Welder));
    try {
        if (manager_.GetLayout() == Layout::Xls)
            writeXlsFile(fileName, manager_, identification);
        else
            DatWriter(DatSignature::fromSettings(settings_), link_.channel.key())
                .write(fileName, manager_, identification);
    } catch (const FileWriteError& e) {
        EventLog::line(e.what());
        msg::error(dialogParent_, e.message(language()));
        return false;
    }
    // On success the unsaved flag is cleared and the caption changes, but the current file name is
    // not updated here.
    views_.document.setUnsavedChanges(false);
    views_.document.setCaptionFile(fileName);
    return true;
}

bool TFileCommands::writeColumnReportFile(QString fileName) {
    const int lang = language();
    // An HTML report is refused unless the table is shown.
    if (isHtmlReportName(fileName) && !views_.table.tableVisible()) {
        confirm(dialogParent_, txt::ReportHtmlRefused[lang]);
        return false;
    }
    fileName = withReportExtension(fileName);
    // Names containing "~tmp.html" overwrite an existing file without asking.
    if (!fileName.contains(QLatin1String("~tmp.html")) && QFile::exists(fileName) &&
        !askReplace(fileName, txt::ReplaceFileAfter))
        return false;
    // The text view's own lines are reformatted if it is shown; otherwise the report is built from
    // the records, in the report language taken from the settings.
    const QStringList lines = views_.page.textReportVisible()
                                  ? textViewReportLines(views_.page.textReport().split(u'\n'))
                                  : buildColumnReport(manager_, reportLanguageFromSettings(settings_, lang),
                                                      views_.status.statusText(StatusPanel::Welder));
    try {
        // Saved on screen, it is written as the exports are: UTF-8, so every legend's letters stay.
        writeTextReport(fileName, lines);
    } catch (const FileWriteError& e) {
        EventLog::line(e.what());
        msg::error(dialogParent_, e.message(lang));
        return false;
    }
    return true;
}

void TFileCommands::Wyczyekran1Click() {
    if (link_.jobs.busy()) return;
    const bool table = views_.table.tableVisible();
    // The save question is asked only when there is something to lose: the table, or a text view
    // with lines. Cancel is the default.
    if (table || (views_.page.textReportVisible() && views_.page.textReportHasLines())) {
        const auto answer =
            msg::ask(dialogParent_, txt::SaveDataToFileQuestion[language()],
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes) {
            // The screen is cleared only once its data is in the file.
            const QString fileName = chooseFileToSave(dialogParent_, txt::SaveHtmlOrTextFilter[language()],
                                                      table ? 1 : 2, QString());
            if (fileName.isEmpty() || !writeColumnReportFile(fileName)) return;
        }
    }
    views_.document.setCaptionFile(QString());
    views_.table.hideTable(false);
    views_.page.clearTextReport();
    views_.page.hideTextReport();
    views_.status.setStatusText(StatusPanel::Cell, QString());
    // What was shown is saved or given up: nothing is left to ask about at close.
    views_.document.setUnsavedChanges(false);
    views_.texts.UpdateInterfaceLanguage();
    // The rest runs only while the port is connected. A drain starts only if no job is running,
    // and the job is held until the drain ends.
    if (!link_.port.GetConnected()) return;
    // The rest of a report the welder may still be sending is not kept for the next one.
    if (const auto job = link_.jobs.tryStart()) {
        try {
            link_.channel.drainFor(kClearDrainLimit);
        } catch (const std::exception& e) {
            // A failed drain is only logged, because the screen is already cleared.
            EventLog::line(std::string(e.what()));
        }
    }
}

void TFileCommands::ZapiszPelnyClick() {
    exportReport(TextReportKind::Full);
}

void TFileCommands::ZapiszUproszczonyClick() {
    exportReport(TextReportKind::Simplified);
}

void TFileCommands::exportReport(TextReportKind kind) {
    // Exports need the table shown and no running job.
    if (link_.jobs.busy() || !views_.table.tableVisible()) return;
    const int lang = language();
    const QString welderPanel = views_.status.statusText(StatusPanel::Welder);
    const QString fileName =
        chooseFileToSave(dialogParent_, txt::SaveTextFilter[lang], 1, suggestedExportName(welderPanel));
    if (fileName.isEmpty()) return;
    if (QFile::exists(fileName) && !askReplace(fileName, txt::ExportReplaceFileAfter)) return;
    // traceability_ is asked on every export, so the full report follows the welder's current
    // configuration.
    const QStringList lines =
        buildTextReport(kind, TextReportSource{manager_, lang, welderPanel, traceability_(), {}});
    // The editor gets the lines before the write, so it shows them even if the write fails.
    views_.editor.setEditorLines(lines);
    try {
        writeTextReport(fileName, lines);
    } catch (const FileWriteError& e) {
        EventLog::line(e.what());
        msg::error(dialogParent_, e.message(lang));
        return;
    }
    // The signal is emitted only after a successful write.
    Q_EMIT reportExported(kind);
    if (msg::ask(dialogParent_, txt::ExportOpenNowQuestion[lang], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::Yes, QMessageBox::Information) == QMessageBox::Yes)
        openNamed(fileName);
}

QString TFileCommands::suggestedExportName(const QString& welderPanel) const {
    // The welder panel is parsed back. If it does not parse, model and serial are passed as empty
    // strings.
    const auto welder = ParseWelderIdentification(toCp1250(welderPanel));
    return defaultExportName(views_.document.currentFile(), welder ? fromCp1250(welder->model) : QString(),
                             welder ? fromCp1250(welder->serial) : QString());
}

void TFileCommands::exportSpreadsheet() {
    if (link_.jobs.busy() || !views_.table.tableVisible()) return;
    const int lang = language();
    const QString welderPanel = views_.status.statusText(StatusPanel::Welder);
    QString suggested = suggestedExportName(welderPanel);
    // For example, "x.txt" becomes "x", and the suggestion becomes "x.xlsx".
    if (suggested.endsWith(QLatin1String(".txt"))) suggested.chop(4);
    const QString fileName = chooseFileToSave(dialogParent_, txt::SaveSpreadsheetFilter[lang], 1,
                                              suggested + QStringLiteral(".xlsx"));
    if (fileName.isEmpty()) return;
    if (QFile::exists(fileName) && !askReplace(fileName, txt::ExportReplaceFileAfter)) return;
    // The records come from the table view, which decides whether the shown or the selected welds
    // are exported.
    const std::vector<int> records = views_.table.exportedRecords();
    try {
        const QByteArray workbook =
            weldSpreadsheet(manager_, records, lang,
                            {.welder = toCp1250(welderPanel),
                             .source = QFileInfo(views_.document.currentFile()).fileName(),
                             .exportedAt = QDateTime::currentDateTime(),
                             .incomplete = std::nullopt});
        saveWholeFile(fileName,
                      std::string_view(workbook.constData(), static_cast<std::size_t>(workbook.size())),
                      txt::FileOpenForWriteFailed, txt::FileWriteFailed);
    } catch (const FileWriteError& e) {
        EventLog::line(e.what());
        msg::error(dialogParent_, e.message(lang));
        return;
    } catch (const std::runtime_error& e) {
        EventLog::line(e.what());
        msg::error(dialogParent_, QString::fromUtf8(e.what()));
        return;
    }
    // The confirmation cites the number of exported welds and the full file name.
    msg::information(dialogParent_, txt::SpreadsheetExported[lang].arg(records.size()).arg(fileName));
}

} // namespace fdx
