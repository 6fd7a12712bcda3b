/*
 * Answers the window tests' modal dialogs from a timer: every 20 ms the lambda looks at the active
 * modal widget and either passes it to the answer overload for its kind or accepts, rejects or
 * starts it in place. The public lists are answers the test queues beforehand and records it reads
 * afterwards.
 */
#include "support/modalanswerer.h"

#include "ui/download/downloaddialogs.h"

#include <QAbstractButton>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace fdx::test {

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton button, bool withSamples)
    : ModalAnswerer(button, withSamples, false) {}

ModalAnswerer ModalAnswerer::nextBox(QMessageBox::StandardButton button) {
    // Copying is deleted, so this returns a prvalue that C++17 builds in place, and the timer's
    // lambda keeps pointing at the object the caller holds.
    return ModalAnswerer(button, false, true);
}

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton button, bool withSamples, bool nextOnly)
    : button_(button) {
    QObject::connect(&timer_, &QTimer::timeout, [this, withSamples, nextOnly] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            answer(*box);
            // With nextOnly the timer stops after the first message box, and it never touches
            // other windows.
            if (nextOnly) timer_.stop();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !nextOnly) {
            answer(*dialog);
        } else if (auto* print = qobject_cast<QAbstractPrintDialog*>(modal); print && !nextOnly) {
            ++printDialogs;
            if (confirmPrintDialogs)
                print->accept();
            else
                print->reject();
        } else if (auto* start = qobject_cast<TFormStartPobierania*>(modal); start && !nextOnly) {
            start->measurementsBox()->setChecked(withSamples);
            start->startButton()->click();
        }
    });
    timer_.start(20);
}

void ModalAnswerer::answer(QFileDialog& dialog) {
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The offered name and filter are recorded before any answer is given, so a cancelled dialog
    // still leaves its entry.
    offeredNames.push_back(nameBox ? nameBox->text() : QString());
    offeredFilters.push_back(dialog.selectedNameFilter());
    const QString file = files.isEmpty() ? QString() : files.takeFirst();
    if (file.isEmpty() || !nameBox) {
        dialog.reject();
        return;
    }
    // selectFile() leaves a focused name box as it is, and the file the dialog offered stays
    // selected in its list unless another is selected.
    nameBox->clearFocus();
    dialog.selectFile(file);
    // Through QDialog: QFileDialog keeps its own accept() protected.
    static_cast<QDialog&>(dialog).accept();
}

void ModalAnswerer::answer(QMessageBox& box) {
    texts.push_back(box.text());
    // The fallback order is the queued button, then the constructor's button, then the box's first
    // button, then a plain reject when the box has no buttons.
    const QMessageBox::StandardButton wanted = buttons.isEmpty() ? button_ : buttons.takeFirst();
    if (auto* chosen = box.button(wanted))
        chosen->click();
    else if (auto* first = box.buttons().value(0))
        first->click();
    else
        box.reject();
}

} // namespace fdx::test
