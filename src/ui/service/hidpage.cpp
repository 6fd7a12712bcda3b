/*
 * Builds the HID page: buttons that call the UsbHidDevice reference directly, an edit for text to
 * send, a read-only console, and two lamps. Most actions append a line to the console, and every
 * action refreshes the lamps right away. A timer also refreshes the lamps every kLampInterval, but
 * only while the page is shown: showEvent starts it and hideEvent stops it. write splits the bytes
 * into reports of at most THID_Device::kMaxReportData bytes and stops at the first report that
 * fails.
 */
#include "ui/service/hidpage.h"

#include "core/service/hidtexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

namespace fdx {
namespace {
// writeFrame sends these bytes as they stand, through the same report splitting as typed text.
constexpr std::string_view kBareFrame = "TZAXXXXXXXXXXXXXXXXXXXXXXY  \r\n";

QLabel* lamp(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedSize(18, 18);
    return l;
}

// The "lit" property records the state, and the stylesheet shows it. With the 18 × 18 size set in
// lamp, a 9-pixel radius makes the lamp round: lime when on, red when off.
void light(QLabel* lamp, bool on) {
    lamp->setProperty("lit", on);
    lamp->setStyleSheet(QStringLiteral("border: 1px solid gray; border-radius: 9px; background: %1")
                            .arg(on ? QStringLiteral("lime") : QStringLiteral("red")));
}
} // namespace

THidPage::THidPage(ServiceCommandRunner& runner, UsbHidDevice& device, QWidget* parent)
    : TServicePage(runner, parent), device_(device) {
    setObjectName(QStringLiteral("HidPage"));
    EStringToSend = edit("EStringToSend", "Sample string", 320);
    Console_Memo = new QTextEdit(this);
    Console_Memo->setObjectName(QStringLiteral("Console_Memo"));
    Console_Memo->setReadOnly(true);
    SReadThreadWorkingTicker = lamp(this, "SReadThreadWorkingTicker");
    SInReportHasData = lamp(this, "SInReportHasData");

    auto* controls = new QGridLayout;
    controls->addWidget(button("BCheckPresence", txt::HidCheckPresence, [this] { checkPresence(); }), 0, 0);
    controls->addWidget(button("BOpenPipe", txt::HidOpenPipe, [this] { openPipe(); }), 1, 0);
    controls->addWidget(button("BClosePipe", txt::HidClosePipe, [this] { closePipe(); }), 2, 0);
    controls->addWidget(EStringToSend, 3, 0);
    controls->addWidget(button("BWriteString", txt::HidWriteString, [this] { writeString(); }), 4, 0);
    controls->addWidget(button("Button37", txt::HidSendFrame, [this] { writeFrame(); }), 5, 0);
    controls->addWidget(button("BClearConsole", txt::HidClearConsole, [this] { Console_Memo->clear(); }), 6,
                        0);
    auto* lamps = new QGridLayout;
    lamps->addWidget(SReadThreadWorkingTicker, 0, 0);
    lamps->addWidget(label(txt::HidReaderRunning), 0, 1);
    lamps->addWidget(SInReportHasData, 1, 0);
    lamps->addWidget(label(txt::HidReportHasData), 1, 1);
    controls->addLayout(lamps, 7, 0);
    controls->setRowStretch(8, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(Console_Memo, 1);

    HidThreadStatusChecker.setInterval(kLampInterval);
    connect(&HidThreadStatusChecker, &QTimer::timeout, this, &THidPage::refreshLamps);
    // Refreshed once here so the lamps show a state before the page is first shown.
    refreshLamps();
    applyLanguage(0);
}

void THidPage::showEvent(QShowEvent* event) {
    TServicePage::showEvent(event);
    // Refreshing on show avoids stale lamps for the first kLampInterval before the timer's first
    // timeout.
    refreshLamps();
    HidThreadStatusChecker.start();
}

void THidPage::hideEvent(QHideEvent* event) {
    HidThreadStatusChecker.stop();
    TServicePage::hideEvent(event);
}

void THidPage::refreshLamps() {
    light(SReadThreadWorkingTicker, device_.readerTicking());
    light(SInReportHasData, device_.inReportHasData());
}

void THidPage::line(const QString& text) {
    Console_Memo->append(text);
}

void THidPage::checkPresence() {
    line(device_.CheckPresence()
             ? txt::HidPresent[language()].arg(QString::fromStdString(device_.devicePath()))
             : txt::HidAbsent[language()]);
    refreshLamps();
}

void THidPage::openPipe() {
    const int result = device_.Open();
    // Any result other than Opened selects entry result − 1 of HidOpenErrors, so result 1 shows
    // the first entry.
    line(result == UsbHidDevice::Opened
             ? txt::HidPipeOpen[language()]
             : txt::HidOpenErrors.at(static_cast<std::size_t>(result - 1))[language()]);
    refreshLamps();
}

void THidPage::closePipe() {
    device_.Close();
    refreshLamps();
}

void THidPage::writeString() {
    // The text is encoded as UTF-8, so a non-ASCII character takes several bytes of the report
    // limit.
    const QByteArray text = EStringToSend->text().toUtf8();
    write(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void THidPage::writeFrame() {
    write(kBareFrame);
}

// Each loop sends the smaller of the remaining bytes and the report limit. With a limit of 63, for
// example, 130 bytes go as 63, 63 and 4. Empty input sends no report and logs 0 bytes sent.
void THidPage::write(std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t count = std::min(bytes.size() - sent, THID_Device::kMaxReportData);
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data() + sent);
        // A nonzero error is logged and ends the write. Reports already sent stay sent, and no
        // byte count is logged.
        if (const int error = device_.WriteReport(std::span<const std::uint8_t>(data, count)); error != 0) {
            line(txt::HidWriteFailed[language()].arg(error));
            return;
        }
        sent += count;
    }
    line(txt::HidSent[language()].arg(sent));
}

} // namespace fdx
