#pragma once
#include "core/service/testboardexchange.h"
#include "ui/service/servicepage.h"

#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace fdx {

// What the display test board's pages share: its commands and the track bars that send them.
class TTestBoardPage : public TServicePage {
    Q_OBJECT
  public:
    TTestBoardPage(ServiceCommandRunner& runner, QWidget* parent);

  protected:
    // A track bar 0 to maximum with its caption and value; when sendsOnChange, each value it
    // settles on is sent (not while it is dragged).
    QSlider* trackBar(const char* name, int maximum, const std::function<void(int)>& sendsOnChange = {});
    // The track bar's maximum from the edit, when it holds a whole number above 0; else ignored.
    void followMaximum(QLineEdit* edit, QSlider* bar);
    // Runs a command of the board.
    void board(const std::function<CommandResult(TestBoardExchange&)>& command);

  private:
    TestBoardExchange board_;
};

// "LCD": the display's tests, contrast, bias, duty, command table, normal and inverse, and the
// pin toggles of its board.
class TLcdPage final : public TTestBoardPage {
    Q_OBJECT
  public:
    explicit TLcdPage(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    void testLcd();

  private:
    QLineEdit* ETestVal = nullptr;
};

// "TabSheet19": the test board's timer.
class TTimerPage final : public TTestBoardPage {
    Q_OBJECT
  public:
    explicit TTimerPage(ServiceCommandRunner& runner, QWidget* parent = nullptr);

  private:
    QSlider* TBPeriod = nullptr;
};

// "LCD Pwm": the test board's PWM.
class TPwmPage final : public TTestBoardPage {
    Q_OBJECT
  public:
    explicit TPwmPage(ServiceCommandRunner& runner, QWidget* parent = nullptr);
};

// The tool bar's controls of the display test board's own port: CBCOM, CBBaud, "Open Port",
// "Close Port" and "Test COM".
class TTestBoardPortBar final : public TTestBoardPage {
    Q_OBJECT
  public:
    explicit TTestBoardPortBar(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    void openPort();
    void closePort();

  private:
    ServiceCommandRunner& runner_;
    QComboBox* CBCOM = nullptr;
    QComboBox* CBBaud = nullptr;
};

} // namespace fdx
