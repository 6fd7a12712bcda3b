/*
 * Builds a modal dialog with two identical sides. Each side is a group box holding a bold date
 * label, month and year lists, and a calendar limited to the years 1900 to 2100. The calendar is
 * the only holder of a side's date: month and year choices build a new date and set it on the
 * calendar. The calendar's selectionChanged then rewrites the label and resyncs the lists. Accept
 * commits any typed year on both sides and refuses a start after the end before setting tag_ to 1,
 * while any rejection sets tag_ to 0. Callers read the dates as the labels' dd-MM-yyyy texts.
 */
#include "ui/welds/formcalendar.h"

#include "core/download/downloadtexts.h"
#include "ui/common/messageboxes.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {
namespace {
// The years a weld date can have; a typo such as 20244 is refused, not taken.
const QDate kFirstDate(1900, 1, 1);
// Both bounds are set as the calendar's range and checked again in yearChosen. Because they are 1
// January and 31 December, whole years at both ends are allowed.
const QDate kLastDate(2100, 12, 31);
} // namespace

// The sides are built in the initializer list by makeSide, which parents the group box to this.
// Declaration order puts start_ and end_ before the buttons.
TFormCalendar::TFormCalendar(QWidget* parent)
    : QDialog(parent), start_(makeSide("CCalendar1", "LDateStart")), end_(makeSide("CCalendar2", "LDateEnd")),
      SBAkceptuj(new QPushButton(this)), SBAnuluj(new QPushButton(this)) {
    setObjectName(QStringLiteral("FormCalendar"));
    setModal(true);
    SBAkceptuj->setObjectName(QStringLiteral("SBAkceptuj"));
    SBAnuluj->setObjectName(QStringLiteral("SBAnuluj"));
    auto* sides = new QHBoxLayout;
    sides->addWidget(start_.box);
    sides->addWidget(end_.box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SBAkceptuj);
    buttons->addWidget(SBAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addLayout(buttons);
    // connectSide captures the Side by reference, which stays valid because start_ and end_ are
    // members that live as long as the dialog.
    connectSide(start_);
    connectSide(end_);
    // Enter commits what is typed in a year box; only a click accepts the dialog.
    for (QPushButton* button : {SBAkceptuj, SBAnuluj}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(SBAkceptuj, &QPushButton::clicked, this, [this] {
        // Text still in a year box may not have been committed yet, so it is checked here first; a
        // refused year keeps the dialog open.
        if (!yearChosen(start_, start_.years->currentText()) || !yearChosen(end_, end_.years->currentText()))
            return;
        // For example, a start of 15-03-2024 with an end of 01-03-2024 is refused with the
        // invalid-date message.
        if (start_.calendar->selectedDate() > end_.calendar->selectedDate()) {
            msg::error(this, txt::InvalidDate[language_]);
            return;
        }
        tag_ = 1;
        accept();
    });
    connect(SBAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, and any other call to reject(), reach rejected, so tag_ goes back to 0 in each case.
    connect(this, &QDialog::rejected, this, [this] { tag_ = 0; });
    // Language 0 applies until the owner sets another; showEvent reapplies language_ on each show.
    applyLanguage(0);
}

TFormCalendar::Side TFormCalendar::makeSide(const char* calendarName, const char* labelName) {
    // Only the box gets a parent here. The other widgets are reparented when the grid below adds
    // them.
    Side side{new QGroupBox(this), new QLabel,    new QLabel,         new QLabel,
              new QComboBox,       new QComboBox, new QCalendarWidget};
    side.calendar->setObjectName(QString::fromLatin1(calendarName));
    side.dateLabel->setObjectName(QString::fromLatin1(labelName));
    QFont bold = side.dateLabel->font();
    bold.setBold(true);
    // The date label is 30 percent larger than its default font, so 9 points becomes 11.7.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    side.dateLabel->setFont(bold);
    side.dateLabel->setAlignment(Qt::AlignCenter);
    for (int month = 0; month < 12; ++month)
        side.months->addItem(txt::MonthNames.item(0, static_cast<std::size_t>(month)));
    for (int year = 2010; year <= 2030; ++year)
        side.years->addItem(QString::number(year));
    side.years->setEditable(true);
    // A typed year is taken as typed: no completion turns "2" into "2010", nothing joins the list.
    side.years->setCompleter(nullptr);
    side.years->setInsertPolicy(QComboBox::NoInsert);
    side.calendar->setGridVisible(true);
    side.calendar->setDateRange(kFirstDate, kLastDate);
    auto* grid = new QGridLayout(side.box);
    grid->addWidget(side.dateLabel, 0, 0, 1, 4);
    grid->addWidget(side.monthLabel, 1, 0);
    grid->addWidget(side.months, 1, 1);
    grid->addWidget(side.yearLabel, 1, 2);
    grid->addWidget(side.years, 1, 3);
    grid->addWidget(side.calendar, 2, 0, 1, 4);
    return side;
}

void TFormCalendar::connectSide(Side& side) {
    // activated is used rather than currentIndexChanged, so syncLists setting the index does not
    // feed back into monthChosen.
    connect(side.months, qOverload<int>(&QComboBox::activated), this,
            [this, &side](int index) { monthChosen(side, index); });
    // A year equal to the calendar's returns at once in yearChosen, so repeated signals for the
    // same text do nothing.
    connect(side.years, &QComboBox::textActivated, this,
            [this, &side](const QString& text) { yearChosen(side, text); });
    // Tab and a click elsewhere take the typed year as Enter does.
    connect(side.years->lineEdit(), &QLineEdit::editingFinished, this,
            [this, &side] { yearChosen(side, side.years->currentText()); });
    connect(side.calendar, &QCalendarWidget::selectionChanged, this, [this, &side] {
        // Every date change, whether from a click or from the lists, lands here, so the label and
        // the lists follow the calendar.
        side.dateLabel->setText(dateText(side.calendar->selectedDate()));
        syncLists(side);
    });
}

void TFormCalendar::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::CalendarCaption[language]);
    start_.box->setTitle(txt::CalendarFrom[language]);
    end_.box->setTitle(txt::CalendarTo[language]);
    for (Side* side : {&start_, &end_}) {
        side->monthLabel->setText(txt::CalendarMonth[language]);
        side->yearLabel->setText(txt::CalendarYear[language]);
    }
    SBAkceptuj->setText(txt::CalendarAccept[language]);
    SBAnuluj->setText(txt::CalendarCancel[language]);
}

void TFormCalendar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // tag_ is reset on each show so that an earlier Accept is not read again. The calendars keep
    // their dates between shows, and the labels and lists are refreshed from them.
    tag_ = 0;
    applyLanguage(language_);
    for (Side* side : {&start_, &end_}) {
        syncLists(*side);
        side->dateLabel->setText(dateText(side->calendar->selectedDate()));
    }
}

void TFormCalendar::syncLists(Side& side) {
    const QDate date = side.calendar->selectedDate();
    side.months->setCurrentIndex(date.month() - 1);
    // On the editable year box this sets the edit text, so a year outside 2010 to 2030 still
    // shows.
    side.years->setCurrentText(QString::number(date.year()));
}

// A day that the new month or year lacks is refused rather than moved.
void TFormCalendar::monthChosen(Side& side, int index) {
    const QDate current = side.calendar->selectedDate();
    // For example, 31-01-2024 with March chosen gives 31-03, which is valid. With April it gives
    // 31-04, which is invalid, so the list goes back to January.
    const QDate wanted(current.year(), index + 1, current.day());
    if (!wanted.isValid()) {
        msg::error(this, txt::InvalidDate[language_]);
        syncLists(side);
        return;
    }
    side.calendar->setSelectedDate(wanted);
}

bool TFormCalendar::yearChosen(Side& side, const QString& text) {
    const QDate current = side.calendar->selectedDate();
    // Unchanged text returns true with no message, so repeated signals are harmless and Accept
    // passes untouched years.
    if (text.trimmed() == QString::number(current.year())) return true;
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // A non-number gives a null date. For example, 29-02-2024 with 2023 typed is invalid, and
    // 20244 fails the range check; both are refused and the list reverts.
    const QDate wanted = ok ? QDate(year, current.month(), current.day()) : QDate();
    if (!wanted.isValid() || wanted < kFirstDate || wanted > kLastDate) {
        msg::error(this, txt::InvalidDate[language_]);
        syncLists(side);
        return false;
    }
    side.calendar->setSelectedDate(wanted);
    return true;
}

// Returns the label texts, so an accepted dialog reports what the labels last showed.
QString TFormCalendar::startText() const {
    return start_.dateLabel->text();
}
QString TFormCalendar::endText() const {
    return end_.dateLabel->text();
}

QString TFormCalendar::dateText(const QDate& date) {
    // For example, 5 March 2024 gives 05-03-2024.
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace fdx
