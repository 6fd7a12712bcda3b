#pragma once
#include "app/appwindows.h"

#include <QString>
#include <memory>
#include <string>

namespace fdx::test {

// The program's windows as a window test starts them: the event log in the test's scratch
// folder, the settings file there, the main window shown and exposed. Empty when the window
// could not be shown (the test then fails on it).
std::unique_ptr<AppWindows> openProgramWindows(const QString& folder);

// Writes the text as the file and opens it in the windows, their message boxes answered with OK;
// the number of welds the table then holds.
int openWeldFile(AppWindows& windows, const QString& path, const std::string& text);

// Closes them without the unsaved-changes question, and gives the event log back.
void closeProgramWindows(std::unique_ptr<AppWindows>& windows);

} // namespace fdx::test
