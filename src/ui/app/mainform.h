#pragma once
#include "core/app/settings.h"
#include "core/app/startupsettings.h"
#include "core/link/welderlink.h"
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"
#include "ui/app/languageaware.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class QWidget;

namespace fdx {

class MainMenu;
class StringGrid;
class TWeldDetailsPanel;

// The main window: connection panel and download tool bar, main menu, weld table page with
// the details panel, text area and progress bar, status bar, and the connection timers.
class TMForm final : public QMainWindow {
    Q_OBJECT
  public:
    // iniPath: the settings file (the working folder's FusiondeskX.INI unless --settings was given).
    TMForm(const QString& iniPath, QString fileToOpen, WelderLink& link, QWidget* parent = nullptr);
    ~TMForm() override;

    int language() const { return language_; }
    void UpdateInterfaceLanguage();
    void SBPolskiClick();
    void SBAngielskiClick();
    // Windows created later register here so that language changes reach them.
    void addLanguageAware(LanguageAware* window) { languageAware_.push_back(window); }

    TSettings& settings() { return *settings_; }
    const StartupValues& startupValues() const { return startup_; }
    const QString& fileToOpen() const { return fileToOpen_; }

    WelderLink& link() { return link_; }
    bool connected() const { return link_.connection.connected; }
    bool fullFeature() const { return link_.connection.fullFeature; }
    void setConnection(bool connected, bool fullFeature);
    // While a welder job runs, the commands that would start another one are disabled.
    void setWelderBusy(bool busy);
    bool welderBusy() const { return welderBusy_; }
    bool unsavedChanges() const { return unsavedChanges_; }
    // Closing was asked for: long welder jobs stop at their next step.
    bool closing() const { return closing_; }
    void setUnsavedChanges(bool unsaved) { unsavedChanges_ = unsaved; }
    // The Save As command (the file subsystem sets it): true when the table was saved, false when
    // the user cancelled or the save failed.
    void setSaveAsCommand(std::function<bool()> command) { saveAs_ = std::move(command); }
    // False when there is no Save As command yet or it did not save.
    bool runSaveAs() { return saveAs_ && saveAs_(); }
    // The table download also fetches the measurement samples (the start dialog's box).
    bool loadMeasurements() const { return loadMeasurements_; }
    void setLoadMeasurements(bool load) { loadMeasurements_ = load; }

    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    MainMenu* mainMenu() const { return menu_; }
    StringGrid* grid() const { return Grid; }
    QTextEdit* pulpit() const { return Pulpit; }
    QFrame* panelConnection() const { return PanelConnection; }
    QWidget* downloadToolBar() const { return ToolBarPobieranieDanych; }
    QTabWidget* mainPageControl() const { return MainPageControl; }
    TWeldDetailsPanel* panelZgrzewu() const { return PanelZgrzewu; }
    TGridManager& gridManager() { return gridManager_; }
    FilterLists& filterLists() { return filterLists_; }
    QProgressBar* progressBar() const { return ProgressBar; }
    QTimer* timerStatusPolaczenia() const { return TimerStatusPolaczenia; }
    QToolButton* searchButton() const { return SBWyszukajZgrzewarke; }
    QToolButton* downloadButton(int k) const { return downloadButtons_.at(static_cast<std::size_t>(k)); }

  Q_SIGNALS:
    void languageChanged(int language);
    // The user chose the other language with the PL/EN buttons.
    void languageSwitched(int language);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildConnectionPanel();
    void buildPages();
    void buildStatusBar();
    void wireCommands();
    void FormShow();
    bool FormCloseQuery();
    bool saveBeforeClosing();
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
    QString startupProblem_;
    std::function<bool()> saveAs_;
    std::vector<LanguageAware*> languageAware_;
    TGridManager gridManager_;
    FilterLists filterLists_;

    MainMenu* menu_ = nullptr;
    QFrame* PanelConnection = nullptr;
    QWidget* ToolBarPobieranieDanych = nullptr;
    QToolButton* SBWyszukajZgrzewarke = nullptr;
    QToolButton* SBOpenDevMan = nullptr;
    QToolButton* SBPolski = nullptr;
    QToolButton* SBAngielski = nullptr;
    std::vector<QToolButton*> downloadButtons_;
    QTabWidget* MainPageControl = nullptr;
    QWidget* TabSheetRaportZgrz = nullptr;
    TWeldDetailsPanel* PanelZgrzewu = nullptr;
    StringGrid* Grid = nullptr;
    QTextEdit* Pulpit = nullptr;
    QProgressBar* ProgressBar = nullptr;
    std::vector<QLabel*> statusPanels_;
    QTimer* TimerStatusPolaczenia = nullptr;
};

} // namespace fdx
