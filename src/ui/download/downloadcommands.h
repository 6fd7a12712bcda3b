#pragma once
#include "core/download/configword.h"
#include "core/download/downloadoutcome.h"
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"
#include "ui/common/mainwindowviews.h"

#include <QObject>

class QWidget;

namespace fdx {

class TFormStartPobierania;
class TFPobieranieDanych;
class WeldArchive;
struct WelderLink;

// The parts of the main window the welder commands work on.
struct DownloadViews {
    StatusLine& status;
    InterfaceTexts& texts;
    ReportPage& page;
    ConnectionView& connection;
    TableDocument& document;
    WeldTablePage& table;
};

// The commands of the "Transmisja danych" menu and the download tool bar: the weld table
// download, the welder's own reports, erasing and recovering the welder's memory. Each holds a
// welder job while it talks to the welder, so no second exchange starts meanwhile.
class TDownloadCommands final : public QObject {
    Q_OBJECT
  public:
    TDownloadCommands(DownloadViews views, WelderLink& link, TGridManager& manager, FilterLists& filters,
                      TFormStartPobierania& startDialog, TFPobieranieDanych& progress, QObject* parent);

    void SBPobierzZgrzewyDoTabeliClick();
    void SBPobierzRapPelnyClick();
    void SBPobierzRapUproszczonyClick();
    void SBUsunZgrzewyClick();
    void SBOdzyskajZgrzewyClick();

    const ConfigurationWord& configurationWord() const { return configurationWord_; }
    // The service panel changes the word's bits as the welder confirms them.
    ConfigurationWord& configurationWord() { return configurationWord_; }
    // The start dialog's measurements box as the last download left it.
    bool loadMeasurements() const { return loadMeasurements_; }
    void setLoadMeasurements(bool load) { loadMeasurements_ = load; }
    // The weld archive that downloads go into and that is asked before an erase; none: neither.
    void setArchive(WeldArchive* archive) { archive_ = archive; }

  Q_SIGNALS:
    // The serial port failed under a command: the welder search is to start (its own job).
    void portLost();
    void loadMeasurementsChosen(bool load);

  private:
    DownloadCallbacks callbacks();
    QWidget* dialogParent() const;
    void closeProgress();
    void report(bool full);
    void showOutcome(const DownloadResult& result);
    void archiveDownload(const DownloadResult& result);

    DownloadViews views_;
    WelderLink& link_;
    TGridManager& manager_;
    FilterLists& filters_;
    TFormStartPobierania& startDialog_;
    TFPobieranieDanych& progress_;
    ConfigurationWord configurationWord_;
    bool loadMeasurements_ = false;
    WeldArchive* archive_ = nullptr;
    // The running download has replaced the table's records.
    bool tableReplaced_ = false;
};

} // namespace fdx
