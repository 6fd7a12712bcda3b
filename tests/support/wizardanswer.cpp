/*
 * Polls the active modal widget every 20 ms. When it is a TFormReportWizard, polling stops, seen
 * is set and the step runs on that wizard once.
 */
#include "support/wizardanswer.h"

#include "ui/print/formreportwizard.h"

#include <QApplication>

namespace fdx::test {

WizardAnswer::WizardAnswer(std::function<void(TFormReportWizard&)> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto* wizard = qobject_cast<TFormReportWizard*>(QApplication::activeModalWidget())) {
            timer_.stop();
            seen = true;
            step_(*wizard);
        }
    });
    timer_.start(20);
}

} // namespace fdx::test
