#pragma once
#include <QApplication>

namespace fdx {

// The application object: an exception escaping an event handler is written to the event
// log and shown, and the event loop goes on.
class FusiondeskApplication final : public QApplication {
  public:
    FusiondeskApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Writes the error to the event log and shows it in the standard error box.
    static void reportError(const QString& text);
    // Makes the drawing context the embedded browser shares with the windows, once; called
    // before the first browser view is made.
    static void prepareBrowserDrawing();
};

} // namespace fdx
