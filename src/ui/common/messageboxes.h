#pragma once
#include <QMessageBox>
#include <QString>

namespace fdx::msg {

// The three kinds of message box the program shows. Caption defaults to the program title.
void error(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("FusiondeskX"));
void information(QWidget* parent, const QString& text,
                 const QString& caption = QStringLiteral("FusiondeskX"));
QMessageBox::StandardButton ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton,
                                QMessageBox::Icon icon = QMessageBox::Question,
                                const QString& caption = QStringLiteral("FusiondeskX"));

} // namespace fdx::msg
