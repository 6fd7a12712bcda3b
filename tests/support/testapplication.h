#pragma once
#include "ui/common/application.h"

namespace fdx::test {

// The program's own application object, for window tests without a main of their own: an
// exception escaping a handler is logged and shown as in the program. Made on the first call
// and kept to the end of the process.
FusiondeskApplication& application();

// With FDX_SHOT_DIR set, saves the window as NAME.png there: the screenshots of the documentation
// are taken by the tests that bring a window into the state shown.
void saveShot(QWidget& window, const QString& name);

} // namespace fdx::test
