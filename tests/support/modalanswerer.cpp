#include "support/modalanswerer.h"

#include "ui/download/downloaddialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

namespace fdx::test {

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton button, bool withSamples)
    : ModalAnswerer(button, withSamples, false) {}

ModalAnswerer ModalAnswerer::nextBox(QMessageBox::StandardButton button) {
    return ModalAnswerer(button, false, true);
}

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton button, bool withSamples, bool nextOnly)
    : button_(button) {
    QObject::connect(&timer_, &QTimer::timeout, [this, withSamples, nextOnly] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            answer(*box);
            if (nextOnly) timer_.stop();
        } else if (auto* start = qobject_cast<TFormStartPobierania*>(modal); start && !nextOnly) {
            start->measurementsBox()->setChecked(withSamples);
            start->startButton()->click();
        }
    });
    timer_.start(20);
}

void ModalAnswerer::answer(QMessageBox& box) {
    texts.push_back(box.text());
    if (auto* chosen = box.button(button_))
        chosen->click();
    else if (auto* first = box.buttons().value(0))
        first->click();
    else
        box.reject();
}

} // namespace fdx::test
