/*
 * Builds six rows, each a button beside an editable list, and fills each list from its settings
 * entry. A button press sends that list's current text as a service code. sendCode first checks
 * that the text is exactly 24 digits. remember then moves the code to the top of its list, cuts
 * the list to ten and writes the list back to the settings before the code goes to the welder. A
 * lost port, whether reported as a result or thrown as a communication exception, is passed on
 * through portLost.
 */
#include "ui/service/barcodepage.h"

#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/link/commport.h"
#include "core/service/servicecontroltexts.h"
#include "core/service/servicepagetexts.h"
#include "ui/common/messageboxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace fdx {
namespace {
// The edit's length limit and its placeholder of that many zeros both come from this value, so a
// typed code cannot run past 24 characters.
constexpr int kCodeDigits = 24;
// The codes each button's list keeps between runs, the last sent first.
constexpr int kRememberedCodes = 10;
struct CodeButton {
    const char* button;
    const char* combo;
    const ScreenText* caption;
};
// Row k of the page uses entry k for its button name, list name and caption; the constructor and
// applyLanguage both index this table by that same k.
constexpr CodeButton kButtons[] = {
    {"BZerujLicznikDzienny", "C1", &txt::BarcodeWorkCounter},
    {"Button21", "C2", &txt::BarcodeZeroCounter},
    {"Button22", "C3", &txt::BarcodeAutoTest},
    {"Button23", "C4", &txt::BarcodeInfo},
    {"Button24", "C5", &txt::BarcodeStart},
    {"Button25", "C6", &txt::BarcodeStop},
};

// Row 0 maps to ServiceBarcode1 and row 5 to ServiceBarcode6.
QString settingsKey(int k) {
    return QStringLiteral("ServiceBarcode%1").arg(k + 1);
}
bool isCode(const QString& text) {
    // The pattern is anchored at both ends, so a 23- or 25-digit text, or one holding a space or a
    // letter, fails; sendCode trims the text before this check.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{24}$"));
    return digits.match(text).hasMatch();
}
} // namespace

TBarcodePage::TBarcodePage(ServiceCommandRunner& runner, TSettings& settings, QWidget* parent)
    : QWidget(parent), identity_(runner), settings_(settings) {
    setObjectName(QStringLiteral("BarcodePage"));
    auto* grid = new QGridLayout(this);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    for (int k = 0; k < 6; ++k) {
        const CodeButton& item = kButtons[k];
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(item.combo));
        combo->setEditable(true);
        combo->setFont(mono);
        combo->lineEdit()->setMaxLength(kCodeDigits);
        combo->lineEdit()->setPlaceholderText(QString(kCodeDigits, QLatin1Char('0')));
        combo->setMinimumContentsLength(kCodeDigits + 2);
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(item.button));
        b->setMinimumWidth(200);
        connect(b, &QPushButton::clicked, this, [this, k] { sendCode(k); });
        grid->addWidget(b, k, 0);
        grid->addWidget(combo, k, 1);
        // The stored list is split at semicolons, and pieces that are not 24 digits or that repeat
        // an entry already added are skipped.
        for (const QString& code : settings_.valueOr(settingsKey(k), QString()).split(QLatin1Char(';')))
            if (isCode(code) && combo->findText(code) < 0) combo->addItem(code);
        codes_[static_cast<std::size_t>(k)] = combo;
        buttons_[static_cast<std::size_t>(k)] = b;
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(6, 1);
    // Captions are set only after every button exists, because applyLanguage walks all six
    // buttons.
    applyLanguage(0);
}

void TBarcodePage::applyLanguage(int language) {
    language_ = language;
    for (std::size_t k = 0; k < buttons_.size(); ++k)
        buttons_[k]->setText((*kButtons[k].caption)[language]);
}

void TBarcodePage::sendCode(int k) {
    QComboBox* combo = codes_.at(static_cast<std::size_t>(k));
    const QString code = combo->currentText().trimmed();
    if (!isCode(code)) {
        msg::information(this, txt::BarcodeNot24Digits[language_] +
                                   buttons_.at(static_cast<std::size_t>(k))->text());
        combo->lineEdit()->selectAll();
        combo->setFocus();
        return;
    }
    // The code is stored before the send, so it stays at the top of its list even when the send
    // fails.
    remember(k, code);
    try {
        // A PortLost outcome and a communication exception both end in portLost; the exception is
        // also logged and shown in a message.
        if (identity_.sendBarcode(code).outcome == ServiceOutcome::PortLost) Q_EMIT portLost();
    } catch (const ECommError& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
        Q_EMIT portLost();
    }
}

void TBarcodePage::remember(int k, const QString& code) {
    QComboBox* combo = codes_.at(static_cast<std::size_t>(k));
    // Any existing copy is removed first, so the code appears only once, at index 0.
    if (const int at = combo->findText(code); at >= 0) combo->removeItem(at);
    combo->insertItem(0, code);
    combo->setCurrentIndex(0);
    // At most ten codes are kept, dropped from the bottom, where the oldest sent code sits.
    while (combo->count() > kRememberedCodes)
        combo->removeItem(combo->count() - 1);
    QStringList codes;
    for (int item = 0; item < combo->count(); ++item)
        codes << combo->itemText(item);
    // The whole list is saved joined with semicolons, newest first, which is the form the
    // constructor splits.
    settings_.SetValue(settingsKey(k), codes.join(QLatin1Char(';')));
    // A failure to write the configuration is only logged; the list on screen keeps the change.
    try {
        settings_.ZapiszKonfiguracje();
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
    }
}

} // namespace fdx
