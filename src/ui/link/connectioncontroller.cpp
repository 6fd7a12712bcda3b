#include "ui/link/connectioncontroller.h"

#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/common/cp1250.h"
#include "core/link/linktexts.h"
#include "core/link/portlist.h"
#include "ui/common/messageboxes.h"
#include "ui/common/unsavedchanges.h"
#include "ui/link/wyszukaj.h"

#include <QApplication>
#include <QSocketNotifier>

namespace fdx {

ConnectionController::ConnectionController(ConnectionViews views, WelderLink& link, const TSettings& settings,
                                           TWyszukaj& searchWindow, QObject* parent)
    : QObject(parent), views_(views), link_(link), settings_(settings), searchWindow_(searchWindow),
      receiver_(link.zwrotnica) {
    statusMonitor_.setInterval(1000);
    connect(&statusMonitor_, &QTimer::timeout, this, &ConnectionController::TimerStatusPolaczeniaTimer);
    statusMonitor_.start();
    link_.jobs.setObserver([this](bool busy) { welderJobChanged(busy); });
}

void ConnectionController::welderJobChanged(bool busy) {
    // A job talks to the welder alone: the receiver would take its answers, the status monitor
    // would show a connection the search has not finished. Both come back as they were.
    QTimer& monitor = statusMonitor_;
    if (busy) {
        receiverBeforeJob_ = receiverRunning_;
        monitorBeforeJob_ = monitor.isActive();
        stopReceiver();
        monitor.stop();
    }
    views_.connection.setWelderBusy(busy);
    views_.table.holdCommands(busy);
    if (busy) return;
    if (receiverBeforeJob_) startReceiver();
    if (monitorBeforeJob_) monitor.start();
}

ConnectionController::~ConnectionController() = default;

bool ConnectionController::SBWyszukajZgrzewarkeClick() {
    if (link_.jobs.busy()) return false;
    if (!unsavedChangesSettled(searchWindow_.parentWidget(), views_.document, views_.texts.language()))
        return false;
    // Declined edits go with the table the search hides; the close question must not save a
    // table no longer shown.
    views_.document.setUnsavedChanges(false);
    return search(candidatePorts(settings_));
}

bool ConnectionController::search(const std::vector<std::string>& ports) {
    const auto job = link_.jobs.tryStart();
    if (!job) return false;
    notifier_.reset(); // the port is closed and reopened by the search
    WelderSearch welderSearch(link_.channel, link_.connection, searchCallbacks());
    const bool found = welderSearch.run(ports);
    views_.connection.setConnection(link_.connection.connected, link_.connection.fullFeature);
    return found;
}

SearchCallbacks ConnectionController::searchCallbacks() {
    SearchCallbacks c;
    const auto language = [this] { return views_.texts.language(); };
    // The boxes belong to the window the search window stands on.
    QWidget* const owner = searchWindow_.parentWidget();
    c.confirmStart = [language, owner] {
        return msg::ask(owner, txt::SearchCheckCable[language()], QMessageBox::Ok | QMessageBox::Cancel,
                        QMessageBox::Ok, QMessageBox::Information) == QMessageBox::Ok;
    };
    c.logLine = [this](const std::string& line) { searchWindow_.addLine(QString::fromStdString(line)); };
    c.abortRequested = [this] { return searchWindow_.abortRequested() || views_.connection.closing(); };
    c.continueAfterCycle = [language, owner] {
        return msg::ask(owner, txt::WelderNotRespondingCheckCable[language()],
                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
                        QMessageBox::Critical) == QMessageBox::Ok;
    };
    c.pumpEvents = [] { QApplication::processEvents(); };
    c.showError = [owner](const std::string& text) { msg::error(owner, QString::fromStdString(text)); };
    c.event = [this](SearchEvent event) { searchEvent(event); };
    return c;
}

void ConnectionController::searchEvent(SearchEvent event) {
    const int language = views_.texts.language();
    const WelderConnection& welder = link_.connection;
    switch (event) {
    case SearchEvent::Started:
        views_.table.hideTable(false);
        searchWindow_.clearAbort();
        views_.connection.setConnection(false, false);
        searchWindow_.applyLanguage(language);
        searchWindow_.show();
        searchWindow_.raise();
        return;
    case SearchEvent::WelderFound:
        // An old unit's table rows go; a new unit that named itself in its handshake keeps the
        // table shown; one asked for its serial number shows it in two panels.
        if (welder.kind == WelderKind::OldUnit) {
            views_.table.hideTable(true);
        } else if (welder.identityInHandshake) {
            views_.status.setStatusText(StatusPanel::Welder,
                                        fromCp1250(welder.typeText + " " + welder.serialText));
        } else {
            views_.status.setStatusText(StatusPanel::Cell, fromCp1250(welder.serialText));
            views_.status.setStatusText(StatusPanel::Welder, fromCp1250(welder.serialText));
            views_.table.hideTable(false);
        }
        break;
    case SearchEvent::NoWelder:
        break;
    case SearchEvent::SerialUnanswered:
        Q_EMIT welderNotResponding();
        return;
    case SearchEvent::Finished:
        searchWindow_.close();
        return;
    }
    views_.connection.setConnection(welder.connected, welder.fullFeature);
    views_.texts.UpdateInterfaceLanguage();
    views_.status.setStatusText(StatusPanel::Connection, welder.connected
                                                             ? txt::StatusWelderConnected[language]
                                                             : txt::StatusWelderDisconnected[language]);
}

void ConnectionController::watchPort() {
    notifier_.reset();
    const int fd = link_.port.fileDescriptor();
    if (fd < 0 || !link_.connection.connected) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    notifier_->setEnabled(receiverRunning_);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        USARTTimer();
        // Readable without data means the port failed (a pulled cable): stop listening rather
        // than wake for nothing. The connection stays shown until the next search.
        if (!hadData_ && notifier_) notifier_->setEnabled(false);
    });
}

void ConnectionController::stopReceiver() {
    receiverRunning_ = false;
    if (notifier_) notifier_->setEnabled(false);
}

void ConnectionController::startReceiver() {
    receiverRunning_ = true;
    if (!notifier_ || notifier_->socket() != link_.port.fileDescriptor()) watchPort();
    if (notifier_) notifier_->setEnabled(true);
    // Bytes already read ahead by the port do not wake the notifier: take them now.
    USARTTimer();
}

void ConnectionController::USARTTimer() {
    if (!receiverRunning_ || !link_.connection.connected) return;
    const UsartReceiver::Tick tick = receiver_.tick();
    hadData_ = tick.hadData;
    for (const std::string& line : tick.lines)
        views_.page.appendReportLine(fromCp1250(line));
    // A tick takes at most 10000 bytes; what the port already read ahead would not wake the
    // notifier again, so the next tick comes from the event loop.
    if (link_.port.hasQueuedInput()) QTimer::singleShot(0, this, &ConnectionController::USARTTimer);
}

void ConnectionController::applyLanguage(int language) {
    const QString shown = views_.status.statusText(StatusPanel::Connection);
    for (const ScreenText* text : {&txt::StatusWelderConnected, &txt::StatusWelderDisconnected,
                                   &txt::MonitorWelderConnected, &txt::MonitorWelderDisconnected})
        if (shown == (*text)[kPolish] || shown == (*text)[kEnglish])
            views_.status.setStatusText(StatusPanel::Connection, (*text)[language]);
}

void ConnectionController::TimerStatusPolaczeniaTimer() {
    const int language = views_.texts.language();
    const bool connected = link_.connection.connected;
    views_.connection.setConnection(connected, link_.connection.fullFeature);
    views_.status.setStatusText(StatusPanel::Connection, connected
                                                             ? txt::MonitorWelderConnected[language]
                                                             : txt::MonitorWelderDisconnected[language]);
}

} // namespace fdx
