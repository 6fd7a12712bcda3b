#pragma once
#include "app/appwindows.h"

#include <QString>
#include <memory>

namespace fdx::test {

// The program's windows as a window test starts them: the event log in the test's scratch
// folder, the settings file there, the main window shown and exposed. Empty when the window
// could not be shown (the test then fails on it).
std::unique_ptr<AppWindows> openProgramWindows(const QString& folder);

// Closes them without the unsaved-changes question, and gives the event log back.
void closeProgramWindows(std::unique_ptr<AppWindows>& windows);

} // namespace fdx::test
