/*
 * Window tests of the download dialogs: the start dialog, the progress window, the date range
 * calendar and the wait window. A modal call blocks the test, so whenShown queues the clicks and
 * keys to run from the loop that call spins. Message boxes raised inside are answered and recorded
 * by ModalAnswerer.
 */
#include "support/modalanswerer.h"
#include "support/testapplication.h"
#include "ui/common/formloading.h"
#include "ui/download/downloaddialogs.h"
#include "ui/welds/formcalendar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
// Runs action once the dialog is shown modally.
void whenShown(QWidget* dialog, std::function<void()> action) {
    // With the dialog as context, the action runs from the modal call's event loop. It is dropped
    // if the dialog is destroyed first. ASSERT_TRUE inside the lambda returns only from the
    // lambda.
    QTimer::singleShot(0, dialog, [dialog, action] {
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->isVisible(); }));
        action();
    });
}
} // namespace

// One dialog is asked twice, so the box state left by the first ask is what the second sees.
TEST(StartDialog, RemembersTheMeasurementsBoxAndEscCancels) {
    TFormStartPobierania dialog;
    bool load = true;
    whenShown(&dialog, [&] {
        EXPECT_TRUE(dialog.measurementsBox()->isChecked());
        dialog.measurementsBox()->setChecked(false);
        QTest::mouseClick(dialog.startButton(), Qt::LeftButton);
    });
    // ask blocks until the queued Start click. Tag 1 marks Start, and load takes the unchecked
    // box.
    EXPECT_TRUE(dialog.ask(load));
    EXPECT_EQ(dialog.tag(), 1);
    EXPECT_FALSE(load);

    whenShown(&dialog, [&] {
        EXPECT_FALSE(dialog.measurementsBox()->isChecked());
        dialog.measurementsBox()->setChecked(true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // Escape makes ask return false with tag 2. load keeps the false from before, although the box
    // was checked again.
    EXPECT_FALSE(dialog.ask(load));
    EXPECT_EQ(dialog.tag(), 2);
    EXPECT_FALSE(load) << "a cancelled dialog keeps the flag";
}

TEST(ProgressWindow, CancelTagAndColours) {
    TFPobieranieDanych window;
    window.applyLanguage(1);
    bool closed = false;
    window.setOnClose([&] { closed = true; });
    // start() clears the cancelled mark and the red alarm colour. The second start below checks
    // both after setAlarm.
    window.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.text(), "Loading data...");
    EXPECT_FALSE(window.cancelled());
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(window.cancelled());
    EXPECT_TRUE(window.isVisible()) << "Cancel only marks the window; the job closes it";
    // setAlarm(true) turns the window background red.
    window.setAlarm(true);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 0, 0));
    window.close();
    EXPECT_TRUE(closed);
    window.start();
    EXPECT_FALSE(window.cancelled());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 255, 0));
    window.close();
}

TEST(ProgressWindow, NotRespondingStaysRedForAWhileWithoutHoldingTheProgram) {
    TFPobieranieDanych window;
    window.applyLanguage(1);
    // flashNotResponding returns at once. The window closes itself within the 4 s waited below,
    // and its colour goes back to yellow.
    window.flashNotResponding();
    EXPECT_TRUE(window.isVisible()) << "the call returns while the window is still red";
    EXPECT_EQ(window.text(), "Welder is not responding!");
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 4000));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 255, 0));

    // A job that starts while the window is red takes it over: it is not closed under it.
    window.flashNotResponding();
    // Starting a job during the red flash cancels the pending close, so the job's window stays up
    // and turns yellow.
    window.start();
    EXPECT_FALSE(window.alarmShown()) << "no timer left to close the job's window";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 255, 0));
    window.close();
}

TEST(DateRangeDialog, InvalidDayIsRefusedAndAcceptedRangeGivesLabels) {
    TFormCalendar dialog;
    dialog.applyLanguage(1);
    whenShown(&dialog, [&] {
        auto& start = dialog.startSide();
        start.calendar->setSelectedDate(QDate(2024, 1, 31));
        // nextBox answers the next message box with Ok and collects its texts.
        auto box = test::ModalAnswerer::nextBox(QMessageBox::Ok);
        start.months->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so it is emitted by hand to run the dialog's
        // month handler.
        Q_EMIT start.months->activated(1); // February has no 31st
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.texts.isEmpty(); }));
        EXPECT_EQ(box.texts, QStringList{"Invalid date!"});
        // After the refusal, both the selected date and the month box are back on January 31.
        EXPECT_EQ(start.calendar->selectedDate(), QDate(2024, 1, 31));
        EXPECT_EQ(start.months->currentIndex(), 0);

        start.calendar->setSelectedDate(QDate(2024, 3, 1));
        dialog.endSide().calendar->setSelectedDate(QDate(2024, 3, 5));
        QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
    });
    // exec blocks until the queued action clicks accept.
    dialog.exec();
    EXPECT_EQ(dialog.tag(), 1);
    EXPECT_EQ(dialog.startText(), "01-03-2024");
    EXPECT_EQ(dialog.endText(), "05-03-2024");
    EXPECT_EQ(dialog.windowTitle(), "Data filtering by time period");
}

TEST(DateRangeDialog, RefusesYearsOutOfRangeAndFromAfterToAndEnterDoesNotAccept) {
    TFormCalendar dialog;
    dialog.applyLanguage(0);
    bool refusedRange = false;
    whenShown(&dialog, [&] {
        auto& start = dialog.startSide();
        start.calendar->setSelectedDate(QDate(2024, 5, 10));
        dialog.endSide().calendar->setSelectedDate(QDate(2024, 5, 20));
        // A five-digit year and years on either side of the range are each refused with the Polish
        // message. Return neither accepts the dialog nor changes the date.
        for (const char* year : {"20244", "1899", "2101"}) {
            auto box = test::ModalAnswerer::nextBox(QMessageBox::Ok);
            start.years->setFocus();
            start.years->lineEdit()->selectAll();
            QTest::keyClicks(start.years->lineEdit(), year);
            QTest::keyClick(start.years->lineEdit(), Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box.texts.isEmpty(); }));
            EXPECT_EQ(box.texts, QStringList{"Niepoprawna data!"});
            EXPECT_TRUE(dialog.isVisible()) << year << ": Enter in the year box accepted the dialog";
            EXPECT_EQ(start.calendar->selectedDate(), QDate(2024, 5, 10)) << year;
        }
        start.calendar->setSelectedDate(QDate(2024, 6, 1)); // after To
        auto box = test::ModalAnswerer::nextBox(QMessageBox::Ok);
        QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.texts.isEmpty(); }));
        EXPECT_EQ(box.texts, QStringList{"Niepoprawna data!"});
        // Read inside the action, because reject() right after hides the dialog.
        refusedRange = dialog.isVisible();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(refusedRange) << "From after To must not be accepted";
    // A rejected dialog leaves tag 0.
    EXPECT_EQ(dialog.tag(), 0);
}

TEST(DateRangeDialog, ATypedYearIsTakenAsTypedOnTabAndOnAccept) {
    TFormCalendar dialog;
    dialog.applyLanguage(0);
    whenShown(&dialog, [&] {
        auto& start = dialog.startSide();
        auto& end = dialog.endSide();
        start.calendar->setSelectedDate(QDate(2015, 5, 10));
        end.calendar->setSelectedDate(QDate(2025, 5, 20));
        // Typed key by key: "2" is not completed to "2010" on the way to "2021".
        dialog.activateWindow();
        // The window must be active so that the key clicks reach the focused year box as a user's
        // would.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        start.years->setFocus();
        start.years->lineEdit()->selectAll();
        QTest::keyClicks(start.years->lineEdit(), "2021");
        EXPECT_EQ(start.years->currentText(), "2021");
        QTest::keyClick(start.years->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(start.calendar->selectedDate(), QDate(2021, 5, 10));
        test::saveShot(dialog, QStringLiteral("pl_calendar_typed_year"));
        // Typed and accepted at once, with no Enter and no focus change.
        end.years->lineEdit()->selectAll();
        // insert() puts the text in with no key events. The click follows with no Enter and no
        // focus change, so accept must take the year from the line edit itself.
        end.years->lineEdit()->insert("2024");
        dialog.acceptButton()->click();
    });
    dialog.exec();
    EXPECT_EQ(dialog.tag(), 1);
    EXPECT_EQ(dialog.startText(), "10-05-2021");
    EXPECT_EQ(dialog.endText(), "20-05-2024");
}

TEST(WaitWindow, AnimatesAndLeavesNoThreadBehind) {
    TFormLoading window;
    window.applyLanguage(1);
    for (int cycle = 0; cycle < 10; ++cycle) {
        // Odd cycles show a message and even cycles an empty one. Each cycle must start the
        // animation and stop it on close.
        window.showMessage(cycle % 2 ? QString("Reading file") : QString());
        EXPECT_TRUE(window.animating());
        const int frame = window.frameIndex();
        // Any frame change counts, so the wait lasts at least one animation step.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameIndex() != frame; })); // every 100 ms
        window.close();
        EXPECT_FALSE(window.animating());
    }
    // After ten cycles with and without a message, the label still shows the English wait text.
    EXPECT_EQ(window.findChild<QLabel*>("STWait")->text(), "Wait...");
}
