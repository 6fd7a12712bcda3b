#include "core/app/screentext.h"
#include "ui/common/qtlanguage.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QMessageBox>
#include <QTextCharFormat>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
QString buttonText(QMessageBox::StandardButton which) {
    QMessageBox box(QMessageBox::Question, "?", "?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return box.button(which)->text().remove('&');
}
} // namespace

// Qt's own buttons and the calendar speak the interface language, and follow a switch at once.
TEST(QtLanguage, StandardButtonsAndCalendarFollowTheInterfaceLanguage) {
    QCalendarWidget calendar; // made before the switch: it is told of it
    QtLanguage language;
    language.apply(kPolish);
    EXPECT_EQ(buttonText(QMessageBox::Yes), "Tak");
    EXPECT_EQ(buttonText(QMessageBox::No), "Nie");
    EXPECT_EQ(buttonText(QMessageBox::Cancel), "Anuluj");
    EXPECT_EQ(calendar.locale().standaloneMonthName(3), QString::fromUtf8("marzec"));

    language.apply(kEnglish);
    EXPECT_EQ(buttonText(QMessageBox::Yes), "Yes");
    EXPECT_EQ(buttonText(QMessageBox::Cancel), "Cancel");
    EXPECT_EQ(calendar.locale().standaloneMonthName(3), "March");
}
