#pragma once
// Runs a step on the protocol wizard once it is up, in the window tests.
#include <QTimer>
#include <functional>

namespace fdx {
class TFormReportWizard;
}

namespace fdx::test {

class WizardAnswer {
  public:
    explicit WizardAnswer(std::function<void(TFormReportWizard&)> step);
    WizardAnswer(const WizardAnswer&) = delete;
    WizardAnswer& operator=(const WizardAnswer&) = delete;
    bool seen = false;

  private:
    std::function<void(TFormReportWizard&)> step_;
    QTimer timer_;
};

} // namespace fdx::test
