#include "ui/common/application.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Widget tests run in real windows (under Xvfb in the test command), with HOME in a temporary
// folder so the user's own documents folder is never touched.
int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", QDir(home.path()).filePath("Documents").toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    fdx::FusiondeskApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
