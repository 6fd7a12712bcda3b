#pragma once
#include "core/service/configexchange.h"
#include "core/service/diagnosticsexchange.h"
#include "core/service/servicecommand.h"
#include "core/service/servicelink.h"
#include "ui/common/languageaware.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace fdx {

class TAdcPage;
class TBarcodeToolsPage;
class TMemoryPage;
struct WeldTableCells;
class TBarcodePage;
class TDacPage;
class TFeaturePage;
class TPidPage;
class TRemoteWeldRepeat;
class TTriacPage;
class TVoicePage;
class THidPage;
class TFormKeypad;
class TFuseArcClient;
class TGpsPage;
class TIdentityPage;
class TMarkerUploadPage;
class TSettings;

// The service panel: the welder's lists of operators, weld locations and reference numbers, its
// owner details, inventory number, traceability reading and welcome screen (the two tabs every
// user sees), and in service mode its language and clock, the tool bar and the terminal. Every
// command is a welder job of the core's exchange; the panel shows what it did.
class TPanelSerwisowy final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    // word: the connected welder's configuration word, which the main window holds; settings: the
    // program's, for the login and storage account of the marker upload test; storageSecret: that
    // account's secret.
    TPanelSerwisowy(WelderLink& link, ConfigurationWord& word, TSettings& settings,
                    std::function<QString()> storageSecret, QWidget* parent = nullptr);
    ~TPanelSerwisowy() override;
    void applyLanguage(int language) override;

    // Service mode (off unless the build turns it on; tests switch it at run time) shows every
    // tab, the tool bar and the terminal.
    void setServiceMode(bool on);
    bool serviceMode() const { return serviceMode_; }
    // "Konfiguruj zgrzewarkę": shows the panel without waiting for it.
    void SBPanelSerwisowyClick();
    // A line of another part of the program (the map's loads, the map pool) in the terminal.
    void logLine(const QString& text);

    // The edits of a list, in entry order.
    const std::vector<QLineEdit*>& edits(ConfigList list) const { return lists_.at(list).edits; }
    void writeList(ConfigList list);
    void readList(ConfigList list);
    // "Test AWS" (TabSheet18).
    TMarkerUploadPage* markerUploadPage() const { return markerUpload_; }
    TIdentityPage* identityPage() const { return identityPage_; }
    TAdcPage* adcPage() const { return adcPage_; }
    TDacPage* dacPage() const { return dacPage_; }
    TTriacPage* triacPage() const { return triacPage_; }
    TPidPage* pidPage() const { return pidPage_; }
    TFeaturePage* featurePage() const { return featurePage_; }
    TBarcodePage* barcodePage() const { return barcodePage_; }
    TBarcodeToolsPage* barcodeToolsPage() const { return barcodeTools_; }
    TMemoryPage* memoryPage() const { return memoryPage_; }
    // The open weld table, for the cell editor of "Barcodes".
    void setWeldTable(WeldTableCells cells);
    // "GPS": the GPS simulator; it runs on while the panel is closed.
    TGpsPage* gpsPage() const { return gpsPage_; }
    // The cloud client window, shown by "FuseArcClient".
    TFuseArcClient* cloudClient() const { return cloudClient_; }
    TVoicePage* voicePage() const { return voicePage_; }
    THidPage* hidPage() const { return hidPage_; }
    // The automatic repeat of the remote weld start; it outlives the panel being closed.
    TRemoteWeldRepeat* remoteWeld() const { return remoteWeld_; }
    // The remote keypad, shown by "Pokarz klawiaturę"; "Zgrzew STOP" presses its Stop key.
    TFormKeypad* keypad() const { return keypad_; }
    // The clock and ADC auto-read timer (300 ms).
    const QTimer& clockTimer() const { return AutoSystemClockRefresh; }

  Q_SIGNALS:
    // The main window's line receiver stops while the panel is shown and starts again after.
    void receiverPaused(bool paused);
    // A command runs (the progress window shows) and ended.
    void workStarted();
    void workEnded();
    // The welder left a request unanswered: the red "not responding" window.
    void welderNotResponding();
    // The serial port failed: the welder search starts again.
    void portLost();
    // "Pokaż log".
    void showLogRequested();
    // "Utwórz tabliczkę znamionową".
    void plateRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The key filter of the list edits.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The page list shows the pages shown, with their captions, the current one selected.
    void syncPageList();
    struct ListControls {
        QGroupBox* group = nullptr;
        std::vector<QLineEdit*> edits;
        QPushButton* write = nullptr;
        QPushButton* read = nullptr;
    };
    QWidget* buildIdentificationTab();
    QWidget* buildOwnerTab();
    QWidget* buildNewWelderTab();
    QWidget* buildAdvancedTab();
    // A page of the service pages by its name (an empty page for those without controls yet).
    QWidget* buildServicePage(const QString& name);
    QString armQuantum() const;
    QWidget* buildUrlBuilderTab();
    QWidget* buildMarkerUploadTab();
    QWidget* buildPlateTab();
    QWidget* buildToolBar();
    // A tool bar command; false when the port failed (the search starts) or another job ran.
    bool runToolCommand(const std::function<CommandResult(DiagnosticsExchange&)>& command);
    QGroupBox* buildList(ConfigList list, QWidget* parent, bool readButton);
    void tabChanged(int index);
    void enterOwnerTab();
    void setTraceability(bool on);
    void setWelcomeScreen(bool ownerDetails);
    void setLanguage(int index);
    void setClock();
    void refreshClock();
    void showWord();
    // The window's side of a command's result; false when it did not succeed.
    bool showResult(const ServiceResult& result);
    void terminalLine(TerminalKind kind, const QString& text);
    int language_ = 0;

    WelderLink& link_;
    ConfigurationWord& word_;
    TSettings& settings_;
    std::function<QString()> storageSecret_;
    ServiceLink service_;
    ConfigurationExchange exchange_;
    ServiceCommandRunner runner_;
    bool serviceMode_ = false;
    std::map<ConfigList, ListControls> lists_;

    QTimer TMonitorRS232;
    QTimer Timer2;
    QTimer AutoSystemClockRefresh;
    QWidget* ToolBar1 = nullptr;
    QTextEdit* Terminal = nullptr;
    QTabWidget* ToolTabs = nullptr;
    // In service mode the pages are too many for a row of tabs: a list beside them names them all.
    QListWidget* PageList = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QLabel* LStatus = nullptr;
    QGroupBox* GroupConfiguration = nullptr;
    QCheckBox* CBCzytajTraceability = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QGroupBox* GroupLanguage = nullptr;
    QLabel* LChooseLanguage = nullptr;
    QComboBox* ComboJezyk = nullptr;
    QLabel* LDateTime = nullptr;
    std::vector<QLineEdit*> clockEdits_; // day, month, year, hour, minute, second
    std::vector<QLabel*> clockLabels_;
    QPushButton* Button12 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    std::vector<QPushButton*> toolButtons_;
    // The pages only service mode shows, besides TabSheet3 and TabSheet6.
    std::vector<QWidget*> servicePages_;
    TMarkerUploadPage* markerUpload_ = nullptr;
    TIdentityPage* identityPage_ = nullptr;
    TAdcPage* adcPage_ = nullptr;
    TDacPage* dacPage_ = nullptr;
    TTriacPage* triacPage_ = nullptr;
    TPidPage* pidPage_ = nullptr;
    TFeaturePage* featurePage_ = nullptr;
    TBarcodePage* barcodePage_ = nullptr;
    TVoicePage* voicePage_ = nullptr;
    THidPage* hidPage_ = nullptr;
    TBarcodeToolsPage* barcodeTools_ = nullptr;
    TMemoryPage* memoryPage_ = nullptr;
    // The controller test pages, which follow the language.
    std::vector<LanguageAware*> testPages_;
    TRemoteWeldRepeat* remoteWeld_ = nullptr;
    TFormKeypad* keypad_ = nullptr;
    TGpsPage* gpsPage_ = nullptr;
    TFuseArcClient* cloudClient_ = nullptr;
};

} // namespace fdx
