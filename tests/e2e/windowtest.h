#pragma once
// Helpers of the end-to-end tests that drive the program's windows.
#include "ui/download/downloaddialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace fdx::e2e {

// The application object of the window tests, made once.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "e2e_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Answers the modal windows that come up while alive: message boxes with the given button
// (recording their texts), the start dialog with Start and the chosen measurements box.
class ModalAnswerer {
  public:
    explicit ModalAnswerer(QMessageBox::StandardButton button, bool withSamples = false) {
        QObject::connect(&timer_, &QTimer::timeout, [this, button, withSamples] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                texts.push_back(box->text());
                if (auto* chosen = box->button(button))
                    chosen->click();
                else if (auto* any = box->buttons().value(0))
                    any->click();
            } else if (auto* start = qobject_cast<TFormStartPobierania*>(modal)) {
                start->measurementsBox()->setChecked(withSamples);
                start->startButton()->click();
            }
        });
        timer_.start(20);
    }
    QStringList texts;

  private:
    QTimer timer_;
};

} // namespace fdx::e2e
