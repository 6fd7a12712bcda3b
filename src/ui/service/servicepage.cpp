/*
 * Gives service pages their shared tools. The factory helpers create controls and register each
 * one with its ScreenText in captioned_. applyLanguage() then recaptions every registered control,
 * so a ScreenText must outlive the page. run() turns command errors into messages and a portLost
 * signal, and number() validates numeric edits in the current language.
 */
#include "ui/service/servicepage.h"

#include "core/app/eventlog.h"
#include "core/link/commport.h"
#include "core/service/servicepagetexts.h"
#include "ui/common/messageboxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fdx {

TServicePage::TServicePage(ServiceCommandRunner& runner, QWidget* parent)
    : QWidget(parent), diagnostics_(runner) {}

void TServicePage::applyLanguage(int language) {
    language_ = language;
    for (const auto& [control, text] : captioned_) {
        // Buttons and check boxes both fall under QAbstractButton, so this first test covers both.
        if (auto* b = qobject_cast<QAbstractButton*>(control))
            b->setText((*text)[language]);
        else if (auto* l = qobject_cast<QLabel*>(control)) {
            l->setText((*text)[language]);
            // A caption is read whole in either language.
            l->setMinimumWidth(l->sizeHint().width());
        } else if (auto* g = qobject_cast<QGroupBox*>(control))
            g->setTitle((*text)[language]);
    }
}

void TServicePage::caption(QObject* control, const ScreenText& text) {
    captioned_.emplace_back(control, &text);
}

std::optional<CommandResult> TServicePage::run(const std::function<CommandResult()>& command) {
    try {
        CommandResult result = command();
        // A lost port is signalled, but the result is still returned so that callers can look at
        // its outcome.
        if (result.outcome == ServiceOutcome::PortLost) Q_EMIT portLost();
        return result;
    } catch (const ECommError& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
        Q_EMIT portLost();
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

std::optional<int> TServicePage::number(QLineEdit* edit, const ScreenText& field, int minimum, int maximum) {
    return number(edit, field[language_], minimum, maximum);
}

std::optional<int> TServicePage::number(QLineEdit* edit, const QString& field, int minimum, int maximum) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    // Surrounding spaces are trimmed away. For example, "abc" gives the not-a-number message,
    // while "120" checked against 0–99 gives the out-of-range message ending in "(0–99)".
    if (ok && value >= minimum && value <= maximum) return value;
    msg::information(this, (ok ? txt::OutOfRangeBefore : txt::NotANumber)[language_] + field.trimmed() +
                               QStringLiteral(" (%1–%2)").arg(minimum).arg(maximum));
    // Selecting and focusing the edit lets the user type over the bad value at once.
    edit->selectAll();
    edit->setFocus();
    return std::nullopt;
}

QPushButton* TServicePage::button(const char* name, const ScreenText& text, std::function<void()> handler) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    // An empty handler connects nothing, so the button stays inert.
    if (handler) connect(b, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
    caption(b, text);
    return b;
}

QCheckBox* TServicePage::checkBox(const char* name, const ScreenText& text) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    caption(box, text);
    return box;
}

QLabel* TServicePage::label(const ScreenText& text) {
    auto* l = new QLabel(this);
    caption(l, text);
    return l;
}

QGroupBox* TServicePage::group(const ScreenText& text) {
    auto* g = new QGroupBox(this);
    caption(g, text);
    return g;
}

QLineEdit* TServicePage::edit(const char* name, const char* text, int width) {
    auto* e = new QLineEdit(QString::fromUtf8(text), this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(width);
    return e;
}

} // namespace fdx
