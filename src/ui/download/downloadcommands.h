#pragma once
#include "core/download/configword.h"
#include "core/download/downloadoutcome.h"

#include <QObject>
#include <array>
#include <memory>

namespace fdx {

class ConnectionController;
class TFormStartPobierania;
class TFPobieranieDanych;
class TMForm;
class TWeldTableView;
class TextWidths;
struct WelderLink;

// The commands of the "Transmisja danych" menu and the download tool bar: the weld table
// download, the welder's own reports, erasing and recovering the welder's memory. Each holds a
// welder job while it talks to the welder, so no second exchange starts meanwhile.
class TDownloadCommands final : public QObject {
    Q_OBJECT
  public:
    ~TDownloadCommands() override;
    TDownloadCommands(TMForm& form, WelderLink& link, ConnectionController& connection, TWeldTableView& table,
                      TFormStartPobierania& startDialog, TFPobieranieDanych& progress);

    void SBPobierzZgrzewyDoTabeliClick();
    void SBPobierzRapPelnyClick();
    void SBPobierzRapUproszczonyClick();
    void SBUsunZgrzewyClick();
    void SBOdzyskajZgrzewyClick();

    const ConfigurationWord& configurationWord() const { return configurationWord_; }

  private:
    DownloadCallbacks callbacks();
    void portLost();
    void widenColumns(int gridRow);
    void applyColumnWidths(bool downloadWidths);
    void report(bool full);
    void showOutcome(const DownloadResult& result);

    TMForm& form_;
    WelderLink& link_;
    ConnectionController& connection_;
    TWeldTableView& table_;
    TFormStartPobierania& startDialog_;
    TFPobieranieDanych& progress_;
    ConfigurationWord configurationWord_;
    // Widest text of each of the first 18 columns seen during a download.
    std::array<int, 18> widths_{};
    std::unique_ptr<TextWidths> measure_; // the grid font's widths, made per download
};

} // namespace fdx
