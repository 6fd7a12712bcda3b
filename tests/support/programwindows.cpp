/*
 * Starts, feeds and closes the program's main window for window tests, with the event log pointed
 * at the test folder for as long as the windows live.
 */
#include "support/programwindows.h"

#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "support/modalanswerer.h"
#include "ui/files/filecommands.h"
#include "ui/shell/mainform.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace fdx::test {

std::unique_ptr<AppWindows> openProgramWindows(const QString& folder) {
    EventLog::setFolder(folder);
    auto windows =
        std::make_unique<AppWindows>(QDir(folder).filePath(QStringLiteral("FusiondeskX.INI")), QString());
    // The service's default address is where the demo's stand-in listens, maybe for another run:
    // a test that does not name a service of its own gets none.
    TSettings& settings = windows->MForm().settings();
    if (settings.valueOr(QStringLiteral("WeldnetHost"), QString()).isEmpty())
        settings.SetValue(QStringLiteral("WeldnetHost"), QStringLiteral("http://127.0.0.1:9"));
    windows->MForm().show();
    // A window that never gets exposed gives an empty pointer instead of a half-started one.
    if (!QTest::qWaitForWindowExposed(&windows->MForm())) windows.reset();
    return windows;
}

int openWeldFile(AppWindows& windows, const QString& path, const std::string& text) {
    QFile file(path);
    // Returns -1 when the file cannot be opened or written, and the windows are then left
    // untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0)
        return -1;
    file.close();
    // It lives across openNamed, so every message box the opening raises is answered with OK.
    ModalAnswerer answers(QMessageBox::Ok);
    windows.files().openNamed(path);
    return windows.MForm().gridManager().RecordCount();
}

void closeProgramWindows(std::unique_ptr<AppWindows>& windows) {
    if (windows) {
        // Clearing the flag first keeps the unsaved-changes question away during teardown.
        windows->MForm().setUnsavedChanges(false);
        windows->MForm().hide();
    }
    windows.reset();
    EventLog::setFolder({});
}

} // namespace fdx::test
