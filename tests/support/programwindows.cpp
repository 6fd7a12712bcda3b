#include "support/programwindows.h"

#include "core/app/eventlog.h"
#include "ui/shell/mainform.h"

#include <QDir>
#include <QTest>

namespace fdx::test {

std::unique_ptr<AppWindows> openProgramWindows(const QString& folder) {
    EventLog::setFolder(folder);
    auto windows =
        std::make_unique<AppWindows>(QDir(folder).filePath(QStringLiteral("FusiondeskX.INI")), QString());
    windows->MForm().show();
    if (!QTest::qWaitForWindowExposed(&windows->MForm())) windows.reset();
    return windows;
}

void closeProgramWindows(std::unique_ptr<AppWindows>& windows) {
    if (windows) {
        windows->MForm().setUnsavedChanges(false);
        windows->MForm().hide();
    }
    windows.reset();
    EventLog::setFolder({});
}

} // namespace fdx::test
