#pragma once
#include "core/link/usartreceiver.h"
#include "core/link/welderlink.h"
#include "core/link/weldersearch.h"
#include "ui/common/languageaware.h"
#include "ui/common/mainwindowviews.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QSocketNotifier;

namespace fdx {

class TSettings;
class TWyszukaj;

// The parts of the main window the connection shows on.
struct ConnectionViews {
    StatusLine& status;
    InterfaceTexts& texts;
    ConnectionView& connection;
    ReportPage& page;
    WeldTablePage& table;
    TableDocument& document;
};

// Keeps the main window in step with the welder link: runs the welder search with its windows,
// shows the connection once a second (status monitor), and receives the lines the welder sends
// on its own (USART) into the text area. The receiver sleeps until the port has data.
class ConnectionController final : public QObject, public LanguageAware {
    Q_OBJECT
  public:
    // The connection panel says what it says in the new language.
    void applyLanguage(int language) override;
    ConnectionController(ConnectionViews views, WelderLink& link, const TSettings& settings,
                         TWyszukaj& searchWindow, QObject* parent);
    ~ConnectionController() override;

    // "Połącz ze zgrzewarką": the whole search; true when a welder was found. Refused (false)
    // while another welder job runs. The search hides the table: unsaved edits are offered for
    // saving first, and Cancel keeps them and the table.
    bool SBWyszukajZgrzewarkeClick();
    // A search over the given ports instead of the candidate list (tests, a chosen port).
    bool search(const std::vector<std::string>& ports);

    // Commands that talk to the welder stop the receiver and start it again on every way out.
    void stopReceiver();
    void startReceiver();
    bool receiverRunning() const { return receiverRunning_; }
    bool statusMonitorRunning() const { return statusMonitor_.isActive(); }
    // One receiver tick: moves complete lines to the text area.
    void USARTTimer();
    void TimerStatusPolaczeniaTimer();

  Q_SIGNALS:
    // The welder answered its type but not its serial number: the progress window shows it.
    void welderNotResponding();

  private:
    SearchCallbacks searchCallbacks();
    // The window's side of what the search tells.
    void searchEvent(SearchEvent event);
    void watchPort();
    void welderJobChanged(bool busy);

    ConnectionViews views_;
    WelderLink& link_;
    const TSettings& settings_;
    TWyszukaj& searchWindow_;
    // The status monitor: the connection shown once a second.
    QTimer statusMonitor_;
    UsartReceiver receiver_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool receiverRunning_ = true;
    bool hadData_ = false;
    // What a welder job stopped, to be started again when it ends.
    bool receiverBeforeJob_ = false;
    bool monitorBeforeJob_ = false;
};

} // namespace fdx
