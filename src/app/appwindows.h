#pragma once
#include "core/link/welderlink.h"
#include "ui/common/qtlanguage.h"

#include <QString>
#include <memory>

namespace fdx {

class ConnectionController;
class TArchiveCommands;
class StringGrid;
class TDownloadCommands;
class TFileCommands;
class TPrintCommands;
class TFormReportWizard;
class TPreviewForm;
class TProtocolCommands;
class TPanelSerwisowy;
class TFTabliczka;
class TRemoteWeldStatus;
class TFOknoPodgladu;
class TFormOpcje;
class PasswordVault;
class TFormLoading;
class TFormCalendar;
class TFormStartPobierania;
class TFPobieranieDanych;
class TMForm;
class TWeldDetailsPanel;
class TWeldTableView;
class TMapPanel;
class TWebTab;
class TFormHelp;
class TCheckUpdate;
class TWyszukaj;

// The composition root: every window of the program, created once at start-up in a fixed order
// and kept to the end of the run (windows are shown and hidden, never created again), and the
// controllers that join them to the core, wired to the main window's commands.
class AppWindows {
  public:
    AppWindows(const QString& iniPath, const QString& fileToOpen);
    ~AppWindows();

    TMForm& MForm() { return *mainForm_; }
    WelderLink& link() { return link_; }
    StringGrid& grid() { return *grid_; }
    TWeldDetailsPanel* PanelZgrzewu() { return detailsPanel_; }
    TFormCalendar& FormCalendar() { return *calendar_; }
    TFOknoPodgladu& logViewer() { return *logViewer_; }
    TFormStartPobierania& FormStartPobierania() { return *startDialog_; }
    TWyszukaj& Wyszukaj() { return *search_; }
    TFPobieranieDanych& FPobieranieDanych() { return *progress_; }
    ConnectionController& connection() { return *connection_; }
    TWeldTableView& table() { return *table_; }
    TDownloadCommands& downloads() { return *downloads_; }
    TFileCommands& files() { return *files_; }
    TPrintCommands& printing() { return *printing_; }
    TPreviewForm& PreviewForm() { return *preview_; }
    TFormReportWizard& FormReportWizard() { return *wizard_; }
    TProtocolCommands& protocol() { return *protocol_; }
    TFormLoading& FormLoading() { return *wait_; }
    TFormOpcje& FormOpcje() { return *options_; }
    TPanelSerwisowy& PanelSerwisowy() { return *servicePanel_; }
    TFTabliczka& FTabliczka() { return *plate_; }
    // The main window's status bar part of the automatic remote weld start.
    TRemoteWeldStatus& remoteWeldStatus() { return *remoteWeldStatus_; }
    PasswordVault& passwordVault() { return *vault_; }
    TWebTab& webTab() { return *webTab_; }
    TMapPanel& mapPanel() { return *mapPanel_; }
    TFormHelp& FormHelp() { return *help_; }
    TCheckUpdate& CheckUpdate() { return *update_; }
    TArchiveCommands& archive() { return *archive_; }

  private:
    void wireLanguage();
    void wireCommands();
    void wireServicePanel();
    void wireUpdate();
    QString storageSecret();
    PasswordVault& archiveVault();
    void buildWebPages();

    // The serial port and its switch exist before the main window.
    WelderLink link_;
    QtLanguage qtLanguage_;
    // Laid out by the main window, which owns them from then on.
    StringGrid* grid_;
    TWeldDetailsPanel* detailsPanel_;
    std::unique_ptr<TMForm> mainForm_;
    std::unique_ptr<TFormCalendar> calendar_;
    std::unique_ptr<TFOknoPodgladu> logViewer_;
    std::unique_ptr<TFormStartPobierania> startDialog_;
    std::unique_ptr<TWyszukaj> search_;
    std::unique_ptr<TFPobieranieDanych> progress_;
    std::unique_ptr<TFormLoading> wait_;
    std::unique_ptr<TPreviewForm> preview_;
    std::unique_ptr<TFormReportWizard> wizard_;
    std::unique_ptr<PasswordVault> vault_;
    // The storage account's secret for the marker upload; made at its first use.
    std::unique_ptr<PasswordVault> storageVault_;
    // The archive server's password; made when a server archive is first opened.
    std::unique_ptr<PasswordVault> archiveVault_;
    std::unique_ptr<TFormOpcje> options_;
    std::unique_ptr<TPanelSerwisowy> servicePanel_;
    std::unique_ptr<TFTabliczka> plate_;
    std::unique_ptr<TCheckUpdate> update_;
    std::unique_ptr<TFormHelp> help_;
    TWeldTableView* table_ = nullptr;               // owned by the main window
    ConnectionController* connection_ = nullptr;    // owned by the main window
    TRemoteWeldStatus* remoteWeldStatus_ = nullptr; // owned by the main window's status bar
    TDownloadCommands* downloads_ = nullptr;        // owned by the main window
    TFileCommands* files_ = nullptr;                // owned by the main window
    TPrintCommands* printing_ = nullptr;            // owned by the main window
    TWebTab* webTab_ = nullptr;                     // owned by the main window
    TMapPanel* mapPanel_ = nullptr;                 // owned by the main window
    TProtocolCommands* protocol_ = nullptr;         // owned by the main window
    TArchiveCommands* archive_ = nullptr;           // owned by the main window
};

} // namespace fdx
