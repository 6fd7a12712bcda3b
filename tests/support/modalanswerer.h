#pragma once
// Answers the program's modal windows in the window tests, looking for them every 20 ms.
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace fdx::test {

class ModalAnswerer {
  public:
    // Answers every modal window that comes up while alive: a message box with the button (its
    // first button when it has not got that one), the download start dialog with Start and its
    // measurements box set to withSamples, a file dialog from `files`, a print dialog by
    // `confirmPrintDialogs`.
    explicit ModalAnswerer(QMessageBox::StandardButton button, bool withSamples = false);
    // Answers the next message box only; later ones are left to the test.
    static ModalAnswerer nextBox(QMessageBox::StandardButton button);
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    // The texts of the message boxes answered, in order.
    QStringList texts;

    // Buttons for the message boxes, in order; once used up, every box gets the constructor's.
    QList<QMessageBox::StandardButton> buttons;

    // Answers for the file dialogs, in order: a path is chosen, an empty text cancels. A file
    // dialog with no answer left is cancelled.
    QStringList files;
    // What each file dialog answered offered: its file name box, and its filter shown.
    QStringList offeredNames;
    QStringList offeredFilters;

    // Print dialogs are confirmed (or cancelled) and counted.
    bool confirmPrintDialogs = true;
    int printDialogs = 0;

  private:
    ModalAnswerer(QMessageBox::StandardButton button, bool withSamples, bool nextOnly);
    void answer(QMessageBox& box);
    void answer(QFileDialog& dialog);

    QMessageBox::StandardButton button_;
    QTimer timer_;
};

} // namespace fdx::test
