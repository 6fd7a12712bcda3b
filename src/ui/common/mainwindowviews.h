#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace fdx {

// What the controllers may do with the main window. The window implements these views and
// lays out its widgets; a controller never holds one of its widgets.

// The status bar's panels, by what they show.
enum class StatusPanel : int {
    Connection = 0, // welder connected or not
    Welder = 1,     // welder type and serial number
    Cell = 2,       // the selected column and row (the recovery's serial number too)
    Selection = 3,  // how many welds are selected
};

class StatusLine {
  public:
    virtual ~StatusLine() = default;
    virtual void setStatusText(StatusPanel panel, const QString& text) = 0;
    virtual QString statusText(StatusPanel panel) const = 0;
};

// The interface language the windows speak (0 Polish, 1 English) and the refresh of every
// window's texts after a change of state that shows in them.
class InterfaceTexts {
  public:
    virtual ~InterfaceTexts() = default;
    virtual int language() const = 0;
    virtual void UpdateInterfaceLanguage() = 0;
};

// The weld report page: the weld table or a welder's text report, and the progress bar below.
class ReportPage {
  public:
    virtual ~ReportPage() = default;
    virtual void showReportPage() = 0;
    virtual void showTextReport() = 0;
    virtual void hideTextReport() = 0;
    virtual bool textReportVisible() const = 0;
    virtual bool textReportHasLines() const = 0;
    virtual void clearTextReport() = 0;
    virtual void appendReportLine(const QString& line) = 0;
    // The text view's whole text: a text file opened, or what a welder's report left there.
    virtual void setTextReport(const QString& text) = 0;
    virtual QString textReport() const = 0;
    // The bar's maximum, position and visibility.
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgress(int position) = 0;
    virtual void showProgress(bool shown) = 0;
};

// The hidden text control the table's text reports are built in; exporting and printing read it.
class ReportEditor {
  public:
    virtual ~ReportEditor() = default;
    virtual void setEditorLines(const QStringList& lines) = 0;
    virtual QStringList editorLines() const = 0;
};

// The connection panel and the welder commands: what the search found, and whether a welder
// job runs (its commands are then held).
class ConnectionView {
  public:
    virtual ~ConnectionView() = default;
    virtual void setConnection(bool connected, bool fullFeature) = 0;
    virtual void setWelderBusy(bool busy) = 0;
    // Closing was asked for: long welder jobs stop at their next step.
    virtual bool closing() const = 0;
};

// What the window shows as a document: the file last opened, edited since it was opened or
// saved, and saving it.
class TableDocument {
  public:
    virtual ~TableDocument() = default;
    virtual bool unsavedChanges() const = 0;
    virtual void setUnsavedChanges(bool unsaved) = 0;
    virtual QString currentFile() const = 0;
    virtual void setCurrentFile(const QString& fileName) = 0;
    // The caption: the program title followed by the file name; the title alone for none.
    virtual void setCaptionFile(const QString& fileName) = 0;
    // Runs the Save As command; false when it did not save (none yet, cancelled, failed).
    virtual bool runSaveAs() = 0;
};

// The weld table with its details panel, as the welder commands need it.
class WeldTablePage {
  public:
    virtual ~WeldTablePage() = default;
    // The search and the text reports take the page: grid and details hidden.
    virtual void hideTable(bool resetRows) = 0;
    virtual bool tableVisible() const = 0;
    // The records an export takes, in table order: the selected welds when more than one is
    // selected, else every weld the filter shows.
    virtual std::vector<int> exportedRecords() const = 0;
    // A download or recovery is about to fill the table from the grid manager's records.
    virtual void prepareDownload(int count) = 0;
    // A weld row went into this grid row (the stored column widths grow to fit it).
    virtual void weldRowArrived(int gridRow) = 0;
    // The records are in: the table is drawn, sized (with the picture columns' own widths after
    // a download) and its details panel shown.
    virtual void downloadFinished(bool downloadWidths) = 0;
    // A file's records replaced the table's: drawn with columns sized to their texts, the first
    // weld selected and shown.
    virtual void showOpenedTable() = 0;
    // Unticks and empties the filter controls (a new table is coming).
    virtual void clearFilters() = 0;
    // While a welder job fills the records, the user's table commands (edits, deletion, map
    // marks, filters) wait: they would move records under the job.
    virtual void holdCommands(bool held) = 0;
};

// The tool button that tells of a new version of the program and opens the update window.
enum class NewVersionSignal {
    Hidden,   // nothing to tell, or the service could not be reached
    Blinking, // a download runs with the update window closed
    Shown,    // a download has finished
};

class NewVersionButton {
  public:
    virtual ~NewVersionButton() = default;
    virtual void showNewVersion(NewVersionSignal signal) = 0;
    virtual NewVersionSignal newVersionShown() const = 0;
};

} // namespace fdx
