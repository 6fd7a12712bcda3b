#pragma once
#include "core/print/reporttemplate.h"
#include "ui/common/mainwindowviews.h"
#include "ui/print/formreportwizard.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace fdx {

class StringGrid;
class TFormLoading;
class TGridManager;
class TPreviewForm;
class TSettings;

// The parts of the main window the protocol reads.
struct ProtocolViews {
    StatusLine& status;
    InterfaceTexts& texts;
    ReportPage& page;
    ReportEditor& editor;
    WeldTablePage& table;
};

// Prepares a filled protocol template into pages away from the window's thread, so the window and
// its wait window stay responsive; the result is handed back when the thread has finished.
class TReportGeneratorThread final : public QThread {
    Q_OBJECT
  public:
    explicit TReportGeneratorThread(ReportTemplate report) : report_(std::move(report)) {}
    PreparedReport takeResult() { return std::move(result_); }
    // Why preparing failed; empty when it did not.
    const QString& failure() const { return failure_; }

  protected:
    void run() override;

  private:
    ReportTemplate report_;
    PreparedReport result_;
    QString failure_;
};

// "Generuj protokół zgrzewania": the wizard, then the protocol of the weld table (all welds, or the
// selected ones from the first to the last) or of the text view's lines, filled from the settings
// and shown in the preview while the wait window runs. Also the options' preview and the opening
// of a saved protocol (.fp3).
class TProtocolCommands final : public QObject {
    Q_OBJECT
  public:
    TProtocolCommands(ProtocolViews views, TGridManager& manager, TSettings& settings, const StringGrid& grid,
                      TFormReportWizard& wizard, TPreviewForm& preview, TFormLoading& wait,
                      std::function<bool()> traceability, QWidget* dialogParent);
    ~TProtocolCommands() override;

    void GenerujProtokZgrzewaniaClick();
    // Fill and show: the look from the given settings, the weld table text from the lines (none
    // keep the template's), the texts of the interface language, the map attachment when there is
    // one; prepared by the report worker and shown in the preview. A request while a protocol is
    // being prepared is ignored.
    void fillAndShow(const TSettings& settings, const QStringList& lines,
                     const std::optional<ProtocolMapPicture>& map = std::nullopt);
    // The options' preview button with the options' unsaved settings: the weld table's protocol
    // when the table is shown, else the protocol of the full table's header block.
    void previewFromOptions(const TSettings& working);
    // A saved protocol into the preview; false (and told) when the file cannot be shown.
    bool openPrepared(const QString& fileName);
    bool building() const { return building_; }

  Q_SIGNALS:
    // A protocol built by fill and show is in the preview.
    void protocolShown();

  private:
    int language() const { return views_.texts.language(); }
    // The data rows (from 1) of the selected welds; none for all welds shown.
    std::optional<std::pair<int, int>> protocolRows(bool selectedOnly) const;
    // The full text table of all welds shown, or of the selected rows only.
    QStringList tableText(bool selectedOnly) const;
    // The pooled welds of those rows, for the map page; none while no table is shown.
    std::vector<int> mapWelds(bool selectedOnly) const;
    void prepared();

    ProtocolViews views_;
    TGridManager& manager_;
    TSettings& settings_;
    const StringGrid& grid_;
    TFormReportWizard& wizard_;
    TPreviewForm& preview_;
    TFormLoading& wait_;
    std::function<bool()> traceability_;
    QWidget* dialogParent_;
    // The protocol in the preview as it was filled: page setup prepares it again on other paper.
    ReportTemplate filled_;
    std::unique_ptr<TReportGeneratorThread> worker_;
    // From the start of the worker to the protocol handed to the preview.
    bool building_ = false;
};

} // namespace fdx
