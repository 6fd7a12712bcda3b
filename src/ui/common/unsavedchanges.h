#pragma once
#include "ui/common/mainwindowviews.h"

class QWidget;

namespace fdx {

// Before a command replaces or hides a table with unsaved edits: Yes saves first (and goes on
// only once saved), No goes on without them, Cancel stops. True when the command may go on.
bool unsavedChangesSettled(QWidget* parent, TableDocument& document, int language);

} // namespace fdx
