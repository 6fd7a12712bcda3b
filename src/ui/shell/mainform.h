#pragma once
#include "core/app/settings.h"
#include "core/app/startupsettings.h"
#include "core/link/welderlink.h"
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"
#include "ui/common/languageaware.h"
#include "ui/common/mainwindowviews.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QPlainTextEdit;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTimer;
class QTextEdit;
class QToolButton;
class QWidget;

namespace fdx {

class MainMenu;

// The main window's commands that other windows' controllers serve; menu entry and tool
// button of a command share one action.
enum class Command {
    Search,
    ReportFull,
    ReportSimple,
    DownloadWelds,
    EraseWelds,
    RecoverWelds,
    ServicePanel,
    SelectAll,
    AddToMap,
    RemoveFromMap,
    RemoveAllFromMap,
    ChangeOperator,
    ChangeLocation,
    ChangeReference,
    DeleteWelds,
    Open,
    SaveAs,
    ClearScreen,
    ExportFull,
    ExportSimple,
    ExportSpreadsheet,
    Print,
    PrinterSetup,
    GenerateProtocol,
    Options,
    Help,
    CheckUpdates,
};

// The main window: connection panel and download tool bar, main menu, weld report page (the
// table and details panel it is given, the text area, the progress bar) and status bar. It
// owns the settings, the grid manager and the filter lists; controllers reach it through the
// views it implements and its commands' actions.
class TMForm final : public QMainWindow,
                     public StatusLine,
                     public InterfaceTexts,
                     public ReportPage,
                     public ReportEditor,
                     public ConnectionView,
                     public TableDocument,
                     public NewVersionButton {
    Q_OBJECT
  public:
    // iniPath: the settings file (the working folder's FusiondeskX.INI unless --settings was
    // given). The details panel and the grid are laid out on the report page.
    TMForm(const QString& iniPath, QString fileToOpen, WelderLink& link, QWidget* detailsPanel, QWidget* grid,
           QWidget* parent = nullptr);
    ~TMForm() override;

    int language() const override { return language_; }
    void UpdateInterfaceLanguage() override;
    void SBPolskiClick();
    void SBAngielskiClick();
    // Windows created later register here so that language changes reach them.
    void addLanguageAware(LanguageAware* window) { languageAware_.push_back(window); }

    TSettings& settings() { return *settings_; }
    // The "Korvex ON-LINE" page, filled by the composition root.
    QWidget* onlinePage() const { return TabSheet2; }
    // The "Korvex ON-LINE" page in front.
    void showOnlinePage();
    // Commands of other windows' controllers that the File menu offers too; those of
    // forTable are enabled while the table is shown and no welder job runs.
    void addFileMenuEntries(const std::vector<QAction*>& actions, const std::vector<QAction*>& forTable);
    // The map panel goes under the weld table, its show button into the connection panel.
    void addMapPanel(QWidget* panel, QToolButton* showButton);
    const StartupValues& startupValues() const { return startup_; }
    const QString& fileToOpen() const { return fileToOpen_; }

    bool connected() const { return link_.connection.connected; }
    bool fullFeature() const { return link_.connection.fullFeature; }
    void setConnection(bool connected, bool fullFeature) override;
    void setWelderBusy(bool busy) override;
    bool welderBusy() const { return welderBusy_; }
    bool closing() const override { return closing_; }

    bool unsavedChanges() const override { return unsavedChanges_; }
    void setUnsavedChanges(bool unsaved) override { unsavedChanges_ = unsaved; }
    QString currentFile() const override { return currentFile_; }
    void setCurrentFile(const QString& fileName) override { currentFile_ = fileName; }
    void setCaptionFile(const QString& fileName) override;
    // The Save As command (the file commands serve it): true when the table was saved, false when
    // the user cancelled or the save failed.
    void setSaveAsCommand(std::function<bool()> command) { saveAs_ = std::move(command); }
    // A save that fails with an unexpected error shows it.
    bool runSaveAs() override;
    // The table download also fetches the measurement samples (the start dialog's box).
    bool loadMeasurements() const { return loadMeasurements_; }
    void setLoadMeasurements(bool load) { loadMeasurements_ = load; }

    void setStatusText(StatusPanel panel, const QString& text) override;
    QString statusText(StatusPanel panel) const override;

    void showReportPage() override;
    void showTextReport() override;
    void hideTextReport() override;
    bool textReportVisible() const override;
    bool textReportHasLines() const override;
    void clearTextReport() override;
    void appendReportLine(const QString& line) override;
    void setTextReport(const QString& text) override;
    QString textReport() const override;
    void selectAllText();
    void setEditorLines(const QStringList& lines) override;
    QStringList editorLines() const override;
    void setProgressMaximum(int maximum) override;
    void setProgress(int position) override;
    void showProgress(bool shown) override;

    QAction* action(Command command) const;
    void showNewVersion(NewVersionSignal signal) override;
    NewVersionSignal newVersionShown() const override { return newVersion_; }
    TGridManager& gridManager() { return gridManager_; }
    FilterLists& filterLists() { return filterLists_; }

  Q_SIGNALS:
    void languageChanged(int language);
    // The user chose the other language with the PL/EN buttons.
    void languageSwitched(int language);
    // A file to open: named on the command line (at the first show) or dropped onto the window.
    void startFileRequested(const QString& fileName);
    void fileDropped(const QString& fileName);
    // The first show found the setting Autoupdate true.
    void updateCheckAtStart();
    // SBNowaWersja was clicked.
    void newVersionClicked();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildConnectionPanel();
    QWidget* buildTextToolbar(QWidget* parent);
    // Enables the file and edit commands for what the window shows: the table, the text view or
    // neither.
    void applyViewState();
    void buildPages(QWidget* detailsPanel, QWidget* grid);
    void buildStatusBar();
    void wireCommands();
    void fillEditor();
    void FormShow();
    bool FormCloseQuery();
    void chooseLanguage(int language);
    void applyConnectionColours();
    void Oprogramie1Click();
    void SBOpenDevManClick();

    int language_ = 0;
    WelderLink& link_;
    bool unsavedChanges_ = false;
    bool closing_ = false;
    bool welderBusy_ = false;
    bool shownOnce_ = false;
    bool settingsLoaded_ = false;
    bool loadMeasurements_ = false;
    StartupValues startup_;
    std::unique_ptr<TSettings> settings_;
    QString fileToOpen_;
    QString currentFile_;
    QString startupProblem_;
    std::function<bool()> saveAs_;
    std::vector<LanguageAware*> languageAware_;
    TGridManager gridManager_;
    FilterLists filterLists_;

    MainMenu* menu_ = nullptr;
    std::vector<QAction*> tableFileEntries_;
    QFrame* PanelConnection = nullptr;
    QWidget* ToolBarPobieranieDanych = nullptr;
    QToolButton* SBWyszukajZgrzewarke = nullptr;
    QToolButton* ButtonOtworzplik = nullptr;
    QToolButton* ButtonZapiszPlik = nullptr;
    QToolButton* GenerujProtokolButton = nullptr;
    QToolButton* SBPomoc = nullptr;
    QToolButton* SBOpenDevMan = nullptr;
    QToolButton* SBPolski = nullptr;
    QToolButton* SBAngielski = nullptr;
    QToolButton* SBNowaWersja = nullptr;
    // Blinks SBNowaWersja while an update downloads with its window closed.
    QTimer* DownloadPending = nullptr;
    NewVersionSignal newVersion_ = NewVersionSignal::Hidden;
    std::vector<QToolButton*> downloadButtons_;
    QTabWidget* MainPageControl = nullptr;
    QWidget* TabSheetRaportZgrz = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* PanelZgrzewu = nullptr;
    QWidget* Grid = nullptr;
    QTextEdit* Pulpit = nullptr;
    QWidget* ToolBarEdycjaPlikuTekstowego = nullptr;
    QPlainTextEdit* Editor = nullptr;
    // The lines of the hidden Editor: a table of thousands of welds with samples is megabytes of
    // text, so the control is filled only when its page is shown.
    QStringList editorLines_;
    bool editorFilled_ = true;
    QProgressBar* ProgressBar = nullptr;
    std::vector<QLabel*> statusPanels_;
};

} // namespace fdx
