/*
 * Builds the service settings page for a new welder and sends each value through IdentityExchange,
 * which runs on the shared command runner. The constructor lays out two group boxes: a grid of
 * numbered items (model, serial number, a clock row supplied by the caller, calibration date, sale
 * and first-weld dates, calibration period) and a four-column grid of service buttons. Each button
 * handler checks its fields here first. On bad input it shows a message, focuses the edit and
 * sends nothing; otherwise it hands a lambda to run(). Captions are left empty at construction and
 * filled by applyLanguage from the ScreenText tables, so items_ and captioned_ must be complete
 * before it is first called.
 */
#include "ui/service/identitypage.h"

#include "core/app/eventlog.h"
#include "core/service/servicepagetexts.h"
#include "core/service/servicetexts.h"
#include "ui/common/messageboxes.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {
namespace {
// Creates a line edit with a fixed pixel width and a character cap. The object name and initial
// text are converted as Latin-1.
QLineEdit* edit(QWidget* parent, const char* name, const char* text, int width, int maxLength) {
    auto* line = new QLineEdit(QString::fromLatin1(text), parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFixedWidth(width);
    line->setMaxLength(maxLength);
    return line;
}
} // namespace

TIdentityPage::TIdentityPage(ServiceCommandRunner& runner, QWidget* clockRow, QWidget* parent)
    : QWidget(parent), identity_(runner) {
    setObjectName(QStringLiteral("IdentityPage"));
    GroupNewWelder = new QGroupBox(this);
    LNote = new QLabel(GroupNewWelder);
    auto* grid = new QGridLayout(GroupNewWelder);
    grid->addWidget(LNote, 0, 0, 1, 3);
    // Every button made here is stored in captioned_ with a pointer to its ScreenText, so
    // applyLanguage can retitle it later. The handler may be a member-function pointer or a
    // lambda; connect takes either, with this as the context object.
    const auto button = [&](const char* name, const ScreenText& text, auto handler) {
        auto* b = new QPushButton(GroupNewWelder);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        captioned_.emplace_back(b, &text);
        return b;
    };
    // Pushes each item label into items_ in row order, so items_ holds the labels of rows 1, 2, 4,
    // 5, 6 and 7 at indices 0 to 5. applyLanguage and the date and period handlers index items_ by
    // that position, so adding or reordering a row here must be mirrored there.
    const auto item = [&](int row, QWidget* fields, QPushButton* action) {
        auto* label = new QLabel(GroupNewWelder);
        items_.push_back(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(fields, row, 1);
        if (action) grid->addWidget(action, row, 2);
        return label;
    };
    CBNazwaZgrzewarki = new QComboBox(GroupNewWelder);
    CBNazwaZgrzewarki->setObjectName(QStringLiteral("CBNazwaZgrzewarki"));
    for (const std::string_view model : kWelderModels)
        CBNazwaZgrzewarki->addItem(QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())));
    // Index -1 leaves no model selected, so the placeholder text shows and setModel refuses to
    // send until a model is picked.
    CBNazwaZgrzewarki->setCurrentIndex(-1);
    item(1, CBNazwaZgrzewarki, button("BSetModel", txt::ButtonSet, &TIdentityPage::setModel));
    Edit25 = edit(GroupNewWelder, "Edit25", "", 160, kSerialNumberLimit);
    item(2, Edit25, button("BSetSerial", txt::ButtonSet, &TIdentityPage::setSerialNumber));
    // Row 3 is kept for the caller's clock row, which spans all three columns. This keeps the
    // on-screen numbering 1 to 7 in one grid.
    grid->addWidget(clockRow, 3, 0, 1, 3);

    // Fills the given DateEdits in place and returns the row widget. Day and month edits take two
    // characters and the year four. The extra button, when given, sits right after the year.
    const auto dateFields = [&](DateEdits& edits, const char* d, const char* m, const char* y, const char* dt,
                                const char* mt, const char* yt, QPushButton* extra) {
        auto* row = new QWidget(GroupNewWelder);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        edits = {edit(row, d, dt, 36, 2), edit(row, m, mt, 36, 2), edit(row, y, yt, 56, 4)};
        for (QLineEdit* field : {edits.day, edits.month, edits.year})
            layout->addWidget(field);
        if (extra) layout->addWidget(extra);
        layout->addStretch();
        return row;
    };
    // "Dzisiaj": today's day, month and year without leading zeros.
    const auto today = [](const DateEdits& edits) {
        const QDate date = QDate::currentDate();
        edits.day->setText(QString::number(date.day()));
        edits.month->setText(QString::number(date.month()));
        edits.year->setText(QString::number(date.year()));
    };
    // The Today buttons capture the lambda by value and the member DateEdits through this, so they
    // always write into the current calibration_ or sale_ edits.
    auto* todayCalibration =
        button("BTodayCalibration", txt::ButtonToday, [this, today] { today(calibration_); });
    item(4, dateFields(calibration_, "Edit26", "Edit27", "Edit28", "", "", "", todayCalibration),
         button("BSendCalibration", txt::ButtonSend, &TIdentityPage::setCalibrationDate));
    auto* todaySale = button("BTodaySale", txt::ButtonToday, [this, today] { today(sale_); });
    item(5, dateFields(sale_, "Edit29", "Edit30", "Edit31", "", "", "", todaySale),
         button("BSendSale", txt::ButtonSend, &TIdentityPage::setSaleDates));
    // Writes "00" into the first-weld day and month only; the year edit keeps whatever it holds.
    auto* zero = button("BZeroFirstWeld", txt::ButtonZero, [this] {
        firstWeld_.day->setText(QStringLiteral("00"));
        firstWeld_.month->setText(QStringLiteral("00"));
    });
    // The first-weld row has no send button of its own: setSaleDates reads it together with the
    // sale date.
    item(6, dateFields(firstWeld_, "Edit19", "Edit23", "Edit24", "00", "00", "0000", zero), nullptr);
    auto* periodRow = new QWidget(GroupNewWelder);
    auto* periodLayout = new QHBoxLayout(periodRow);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    // The calibration period starts at 12 and takes at most two characters; setCalibrationPeriod
    // checks its range before sending.
    EOkresKal = edit(periodRow, "EOkresKal", "12", 36, 2);
    LMonths = new QLabel(periodRow);
    periodLayout->addWidget(EOkresKal);
    periodLayout->addWidget(LMonths);
    periodLayout->addStretch();
    item(7, periodRow, button("BSetPeriod", txt::ButtonSetPeriod, &TIdentityPage::setCalibrationPeriod));
    // The grid only uses columns 0 to 2. Stretching column 3 keeps those three at their natural
    // width and pushes the spare space to the right.
    grid->setColumnStretch(3, 1);

    GroupService = new QGroupBox(this);
    auto* service = new QGridLayout(GroupService);
    // Each entry pairs an object name and a caption with a command closure. The loop below lays
    // the entries out four per row: entry k goes to row k/4, column k%4, so the fifth entry (index
    // 4) opens row 1 at column 0.
    const std::pair<const char*, std::pair<const ScreenText*, std::function<CommandResult()>>> questions[] = {
        {"BPresence", {&txt::CheckPresence, [this] { return identity_.presenceCheck(); }}},
        {"BType", {&txt::CheckType, [this] { return identity_.typeCheck(); }}},
        {"BIdentification", {&txt::Identification, [this] { return identity_.identification(); }}},
        {"BWeldCount", {&txt::WeldCount, [this] { return identity_.weldCount(); }}},
        {"BEditionStd", {&txt::EditionStd, [this] { return identity_.setEdition(false); }}},
        {"BEditionMax", {&txt::EditionMax, [this] { return identity_.setEdition(true); }}},
        {"BZeroCounters", {&txt::ZeroCounters, [this] { return identity_.zeroCounters(); }}},
        {"BMemoryReset", {&txt::MemoryReset, [this] { return identity_.zeroCounters(); }}},
    };
    int at = 0;
    for (const auto& [name, what] : questions) {
        auto* b = new QPushButton(GroupService);
        b->setObjectName(QString::fromLatin1(name));
        captioned_.emplace_back(b, what.first);
        // Copies the std::function so that each click handler owns its command after the local
        // array is destroyed at the end of the constructor.
        const auto command = what.second;
        connect(b, &QPushButton::clicked, this, [this, command] { run(command); });
        service->addWidget(b, at / 4, at % 4);
        ++at;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GroupNewWelder);
    layout->addWidget(GroupService);
    // Captions everything once in language 0; the owning panel calls applyLanguage again when the
    // language changes.
    applyLanguage(0);
}

// Stores the language for the messages that readDate, setModel, setSerialNumber and
// setCalibrationPeriod show later, then retitles every widget. The local items array lists
// captions in the order the constructor filled items_. The loop runs over items_.size(), so that
// array must have at least as many entries as there are labels.
void TIdentityPage::applyLanguage(int language) {
    language_ = language;
    GroupNewWelder->setTitle(txt::GroupNewWelder[language]);
    GroupService->setTitle(txt::GroupServiceSettings[language]);
    LNote->setText(txt::NewWelderNote[language]);
    const ScreenText* items[] = {&txt::ItemModelName, &txt::ItemSerialNumber,  &txt::ItemCalibrationDate,
                                 &txt::ItemSaleDate,  &txt::ItemFirstWeldDate, &txt::ItemCalibrationPeriod};
    for (std::size_t k = 0; k < items_.size(); ++k)
        items_[k]->setText((*items[k])[language]);
    CBNazwaZgrzewarki->setPlaceholderText(txt::ChooseModel[language]);
    LMonths->setText(txt::Months[language]);
    for (const auto& [button, text] : captioned_)
        button->setText((*text)[language]);
}

// Of the outcomes, only PortLost is acted on here, by emitting portLost; other outcomes are not
// handled in this method. A std::exception thrown by the command is written to the event log and
// shown in an error box instead of leaving the slot.
void TIdentityPage::run(const std::function<CommandResult()>& command) {
    try {
        if (command().outcome == ServiceOutcome::PortLost) Q_EMIT portLost();
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
    }
}

// Parses day, month and year in that order and stops at the first field that is not a non-negative
// integer. For example, a month of "1a" or "-3" builds a message from NotANumber, the item label's
// text and the month field name, then selects and focuses the month edit and returns nullopt.
// Surrounding spaces are trimmed, so " 7 " is accepted. Values are not range-checked beyond being
// non-negative, so month 13 or day 0 pass through.
std::optional<ServiceDate> TIdentityPage::readDate(const DateEdits& edits, const QLabel* item) {
    const std::pair<QLineEdit*, const ScreenText*> fields[] = {
        {edits.day, &txt::FieldDay}, {edits.month, &txt::FieldMonth}, {edits.year, &txt::FieldYear}};
    int values[3] = {};
    for (int k = 0; k < 3; ++k) {
        bool ok = false;
        values[k] = fields[k].first->text().trimmed().toInt(&ok);
        if (!ok || values[k] < 0) {
            msg::information(this, txt::NotANumber[language_] + item->text() + QStringLiteral(" – ") +
                                       (*fields[k].second)[language_]);
            fields[k].first->selectAll();
            fields[k].first->setFocus();
            return std::nullopt;
        }
    }
    return ServiceDate{values[0], values[1], values[2]};
}

// The index sent is the combo position, which matches the order of kWelderModels used to fill it.
void TIdentityPage::setModel() {
    const int index = CBNazwaZgrzewarki->currentIndex();
    if (index < 0) {
        msg::information(this, txt::ChooseWelderName[language_]);
        return;
    }
    // run calls the lambda before it returns, so the by-reference capture of index is still live
    // when the lambda executes.
    run([&] { return identity_.setModel(index); });
}

void TIdentityPage::setSerialNumber() {
    // serialNumberFault returns a message when the text is unacceptable; in that case the message
    // is shown and nothing is sent.
    if (const auto fault = serialNumberFault(Edit25->text(), language_)) {
        msg::information(this, *fault);
        return;
    }
    run([&] { return identity_.setSerialNumber(Edit25->text()); });
}

void TIdentityPage::setCalibrationDate() {
    if (const auto date = readDate(calibration_, items_[2]))
        run([&] { return identity_.setCalibrationDate(*date); });
}

// The sale date is checked first; if it is bad, the first-weld row is not read, so only one
// message appears. When both dates parse, they go out together in a single command.
void TIdentityPage::setSaleDates() {
    const auto sale = readDate(sale_, items_[3]);
    if (!sale) return;
    const auto first = readDate(firstWeld_, items_[4]);
    if (first) run([&] { return identity_.setSaleDates(*sale, *first); });
}

// A failed parse and a value out of range get different opening texts. "abc" leaves ok false and
// uses NotANumber; "0", or a value above kCalibrationPeriodLimit, leaves ok true and uses
// OutOfRangeBefore. Both append the period label's text and the range in brackets, then select and
// focus the edit.
void TIdentityPage::setCalibrationPeriod() {
    bool ok = false;
    const int months = EOkresKal->text().trimmed().toInt(&ok);
    if (!ok || months < 1 || months > kCalibrationPeriodLimit) {
        msg::information(this, (ok ? txt::OutOfRangeBefore : txt::NotANumber)[language_] + items_[5]->text() +
                                   QStringLiteral(" (1–99)"));
        EOkresKal->selectAll();
        EOkresKal->setFocus();
        return;
    }
    run([&] { return identity_.setCalibrationPeriod(months); });
}

} // namespace fdx
