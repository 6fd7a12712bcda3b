#pragma once
#include "ui/service/servicepage.h"

namespace fdx {

// The welder's optional features on "Zaawansowane": each switched on or off by its code, the weld
// registration (switched off only after the question), the resistance control, the RS232
// encryption, the GPS receiver, the welding voltage ramp and the configuration data.
class TFeaturePage final : public TServicePage {
    Q_OBJECT
  public:
    explicit TFeaturePage(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    // "Wyłącz" of "Rejestracja zgrzewów": asks first; only "Yes" sends.
    void weldRegistrationOff();

  private:
    QWidget* buildFeatures();
    QWidget* buildSwitches();
};

} // namespace fdx
