#pragma once
#include "core/link/usbhiddevice.h"
#include "ui/service/servicepage.h"

#include <QTimer>
#include <string_view>

class QLabel;
class QLineEdit;
class QTextEdit;

namespace fdx {

// The "HID" page: the welder's USB HID device tried by hand. It checks for the device, opens and
// closes it, writes a text or a bare frame, and shows in two lamps whether the reader thread runs
// and whether received bytes wait; the lamps follow while the page is shown.
class THidPage final : public TServicePage {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kLampInterval{100};

    THidPage(ServiceCommandRunner& runner, UsbHidDevice& device, QWidget* parent = nullptr);

    void checkPresence();
    void openPipe();
    void closePipe();
    // "Write string": the text of EStringToSend, in reports of up to 63 bytes.
    void writeString();
    // Button37: the frame "TZA", 22 "X", "Y", two spaces, CR LF, unframed.
    void writeFrame();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void write(std::string_view bytes);
    void line(const QString& text);
    void refreshLamps();

    UsbHidDevice& device_;
    QLineEdit* EStringToSend;
    QTextEdit* Console_Memo;
    QLabel* SReadThreadWorkingTicker;
    QLabel* SInReportHasData;
    QTimer HidThreadStatusChecker;
};

} // namespace fdx
