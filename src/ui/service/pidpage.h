#pragma once
#include "ui/service/servicepage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace fdx {

class TRemoteWeldRepeat;

// The "PID" page: the regulator's settings written and read in the ARM and the AVR form, the
// measuring channels' prescalers, a weld's measurement data, and the remote weld start with its
// automatic repeat (which the panel owns, so it outlives the page being hidden).
class TPidPage final : public TServicePage {
    Q_OBJECT
  public:
    TPidPage(ServiceCommandRunner& runner, TRemoteWeldRepeat& repeat, QWidget* parent = nullptr);
    // The sub-tab of the connected controller's kind is shown first.
    void setArm(bool arm);

    void programPid(bool arm); // "Zaprogramuj"
    void readPid(bool arm);    // "Odczytaj "
    void startWeld();          // "Zgrzewanie START "
    // The frame of the remote start edits; nothing after a message naming the field at fault.
    std::optional<RemoteStart> remoteStart();

  Q_SIGNALS:
    // "Zgrzewanie START " and the automatic triac run start with a clear terminal.
    void clearTerminal();

  private:
    QWidget* buildPid();
    QWidget* buildRemoteStart();
    QWidget* buildReadouts();
    std::optional<PidSettings> pidSettings();
    void showPid(const PidSettings& pid);
    void chooseVoltage(int index);
    void setRepeat(bool on);
    void readMeasurements();

    TRemoteWeldRepeat& repeat_;
    std::array<QLineEdit*, 6> pidEdits_{}; // EPc, EPd, EIc, EId, EDc, EDd
    QLineEdit* EMianownik = nullptr;
    QLineEdit* EtriacAngle = nullptr;
    QLabel* LPreskaler = nullptr;
    QTabWidget* PidForms = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CBInkrementuj = nullptr;
    QComboBox* CBNapZgrzZdalnyStart = nullptr;
    QLineEdit* EUzgrzCalk = nullptr;
    QLineEdit* EUzgrzDzies = nullptr;
    QLineEdit* ECzasZgrz = nullptr;
    QLineEdit* ECzasStudz = nullptr;
    QCheckBox* CheckBox6 = nullptr;
};

} // namespace fdx
