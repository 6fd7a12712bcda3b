#include "ui/link/connectioncontroller.h"

#include "core/app/eventlog.h"
#include "core/common/cp1250.h"
#include "core/link/linktexts.h"
#include "core/link/portlist.h"
#include "ui/app/mainform.h"
#include "ui/app/mainmenu.h"
#include "ui/app/messageboxes.h"
#include "ui/app/stringgrid.h"
#include "ui/download/downloaddialogs.h"
#include "ui/link/wyszukaj.h"
#include "ui/welds/welddetailspanel.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace fdx {

ConnectionController::ConnectionController(TMForm& form, WelderLink& link, TWyszukaj& searchWindow,
                                           TFPobieranieDanych& progress)
    : QObject(&form), form_(form), link_(link), searchWindow_(searchWindow), progress_(progress),
      receiver_(link.zwrotnica) {
    connect(form_.timerStatusPolaczenia(), &QTimer::timeout, this,
            &ConnectionController::TimerStatusPolaczeniaTimer);
    connect(form_.searchButton(), &QToolButton::clicked, this,
            &ConnectionController::SBWyszukajZgrzewarkeClick);
    connect(form_.mainMenu()->top(MainMenu::TopConnect), &QAction::triggered, this,
            &ConnectionController::SBWyszukajZgrzewarkeClick);
    link_.jobs.setObserver([this](bool busy) { welderJobChanged(busy); });
}

void ConnectionController::welderJobChanged(bool busy) {
    // A job talks to the welder alone: the receiver would take its answers, the status monitor
    // would show a connection the search has not finished. Both come back as they were.
    QTimer& monitor = *form_.timerStatusPolaczenia();
    if (busy) {
        receiverBeforeJob_ = receiverRunning_;
        monitorBeforeJob_ = monitor.isActive();
        stopReceiver();
        monitor.stop();
    }
    form_.setWelderBusy(busy);
    if (busy) return;
    if (receiverBeforeJob_) startReceiver();
    if (monitorBeforeJob_) monitor.start();
}

ConnectionController::~ConnectionController() = default;

bool ConnectionController::SBWyszukajZgrzewarkeClick() {
    return search(candidatePorts(form_.settings()));
}

bool ConnectionController::search(const std::vector<std::string>& ports) {
    const auto job = link_.jobs.tryStart();
    if (!job) return false;
    notifier_.reset(); // the port is closed and reopened by the search
    WelderSearch welderSearch(link_.channel, link_.connection, searchCallbacks());
    const bool found = welderSearch.run(ports);
    form_.setConnection(link_.connection.connected, link_.connection.fullFeature);
    return found;
}

SearchCallbacks ConnectionController::searchCallbacks() {
    SearchCallbacks c;
    c.confirmStart = [this] {
        return msg::ask(&form_, txt::SearchCheckCable[form_.language()],
                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
                        QMessageBox::Information) == QMessageBox::Ok;
    };
    c.started = [this] {
        form_.grid()->hide();
        form_.panelZgrzewu()->hide();
        searchWindow_.clearAbort();
        form_.setConnection(false, false);
        searchWindow_.applyLanguage(form_.language());
        searchWindow_.show();
        searchWindow_.raise();
    };
    c.logLine = [this](const std::string& line) { searchWindow_.addLine(QString::fromStdString(line)); };
    c.abortRequested = [this] { return searchWindow_.abortRequested() || form_.closing(); };
    c.continueAfterCycle = [this] {
        return msg::ask(&form_, txt::WelderNotRespondingCheckCable[form_.language()],
                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
                        QMessageBox::Critical) == QMessageBox::Ok;
    };
    c.pumpEvents = [] { QApplication::processEvents(); };
    c.showError = [this](const std::string& text) { msg::error(&form_, QString::fromStdString(text)); };
    c.connectionStatus = [this](bool connected) {
        form_.setStatusText(0, connected ? txt::StatusWelderConnected[form_.language()]
                                         : txt::StatusWelderDisconnected[form_.language()]);
    };
    c.welderText = [this](int panel, const std::string& text) {
        form_.setStatusText(panel, fromCp1250(text));
    };
    c.hideGrid = [this](bool resetRows) {
        form_.grid()->hide();
        if (resetRows) form_.grid()->SetRowCount(2);
    };
    c.applyLanguage = [this] {
        form_.setConnection(link_.connection.connected, link_.connection.fullFeature);
        form_.UpdateInterfaceLanguage();
    };
    c.downloadToolbar = [this](bool shown) { form_.downloadToolBar()->setVisible(shown); };
    c.welderNotResponding = [this] { welderNotResponding(); };
    c.finished = [this] { searchWindow_.close(); };
    return c;
}

void ConnectionController::welderNotResponding() {
    progress_.flashNotResponding();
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
        form_.pulpit()->append(fromCp1250(line));
    // A tick takes at most 10000 bytes; what the port already read ahead would not wake the
    // notifier again, so the next tick comes from the event loop.
    if (link_.port.hasQueuedInput()) QTimer::singleShot(0, this, &ConnectionController::USARTTimer);
}

void ConnectionController::TimerStatusPolaczeniaTimer() {
    const int language = form_.language();
    const bool connected = link_.connection.connected;
    if (form_.connected() != connected || form_.fullFeature() != link_.connection.fullFeature)
        form_.setConnection(connected, link_.connection.fullFeature);
    form_.setStatusText(0, connected ? txt::MonitorWelderConnected[language]
                                     : txt::MonitorWelderDisconnected[language]);
    if (connected && link_.connection.fullFeature) form_.downloadToolBar()->show();
}

} // namespace fdx
