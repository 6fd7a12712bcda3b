/*
 * Gives each service page test the program's windows in a temporary folder of their own, in
 * English, and a connect step that starts welder-sim with every frame body logged, answers the
 * port search, turns on service mode and opens the service panel. Tests call connect before
 * anything that uses the simulator or the panel's link, and frames then polls the simulator's log
 * for the bodies a page sent. TearDown closes the panel's own windows, then the program windows,
 * and only then ends the simulator.
 */
#pragma once
// The program's windows in a folder of their own, connected to welder-sim (every frame body
// logged) with the service panel shown in service mode: the fixture of the service page tests.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "ui/link/connectioncontroller.h"
#include "ui/service/formkeypad.h"
#include "ui/service/panelserwisowy.h"
#include "ui/service/remoteweldrepeat.h"
#include "ui/service/tabliczka.h"
#include "ui/shell/mainform.h"
#include "welder_sim_harness.h"

#include <QAction>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace fdx::e2e {

class ServiceWindowTest : public ::testing::Test {
  protected:
    // The test application is created once for the whole suite, before any test opens windows.
    static void SetUpTestSuite() { test::application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The program's settings and files live in the fixture's temporary folder.
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
        // Every test starts in English; those that want Polish switch after connecting.
        windows->MForm().SBAngielskiClick();
    }
    // The panel's own windows and the remote weld are stopped first, then the program windows are
    // closed, and the simulator is ended last.
    void TearDown() override {
        if (windows) {
            windows->FTabliczka().close();
            panel().remoteWeld()->stop();
            panel().keypad()->close();
            panel().close();
        }
        test::closeProgramWindows(windows);
        sim.reset();
    }
    void connect(std::vector<std::string> options = {}) {
        // The test's own options come first, then the fixed ones: 115200 baud, the full handshake
        // information and every frame body logged.
        options.insert(options.end(), {"--baud", "115200", "--handshake-info", "full", "--log-frames"});
        sim = std::make_unique<WelderSimProcess>(options);
        // Any message box shown during the port search is answered with OK.
        test::ModalAnswerer search(QMessageBox::Ok);
        ASSERT_TRUE(windows->connection().search({sim->devicePath()}));
        // Service mode is set before the panel is opened through its menu command.
        panel().setServiceMode(true);
        windows->MForm().action(Command::ServicePanel)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    }
    // The frame bodies that start so, once count of them have come (fewer after 3 s).
    std::vector<std::string> frames(const std::string& head, std::size_t count) {
        std::vector<std::string> found;
        (void)QTest::qWaitFor(
            [&] {
                // The whole log is read again on every poll, so the list is cleared first so no
                // body is counted twice.
                found.clear();
                for (const std::string& body : loggedFrames(sim->log()))
                    if (body.starts_with(head)) found.push_back(body);
                return found.size() >= count;
            },
            3000);
        return found;
    }
    void showPage(const char* name) {
        auto* tabs = panel().findChild<QTabWidget*>("ToolTabs");
        tabs->setCurrentWidget(tabs->findChild<QWidget*>(QString::fromLatin1(name)));
        // A short wait lets the newly chosen page show before it is used.
        QTest::qWait(100);
    }
    template <typename T> T* child(QWidget& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        // A widget that is not found is reported with its name, and null is returned.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TPanelSerwisowy& panel() { return windows->PanelSerwisowy(); }
    // The panel in both languages for the documentation.
    void shots(const QString& name) {
        // The English shot first, then the Polish one, and the panel is left in English again.
        test::saveShot(panel(), QStringLiteral("en_") + name);
        windows->MForm().SBPolskiClick();
        test::saveShot(panel(), QStringLiteral("pl_") + name);
        windows->MForm().SBAngielskiClick();
    }

    QTemporaryDir dir;
    std::unique_ptr<WelderSimProcess> sim;
    std::unique_ptr<AppWindows> windows;
};

} // namespace fdx::e2e
#endif
