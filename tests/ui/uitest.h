#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>

namespace fdx::uitest {

// Answers the next modal message box with the given button and records its text.
// The box is looked for every 20 ms for up to 5 s.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString* seenText = nullptr,
                                 QString* seenCaption = nullptr) {
    auto* timer = new QTimer;
    auto* elapsed = new int(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *elapsed += 20;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr && *elapsed < 5000) return;
        timer->stop();
        timer->deleteLater();
        delete elapsed;
        if (box == nullptr) return;
        if (seenText) *seenText = box->text();
        if (seenCaption) *seenCaption = box->windowTitle();
        if (auto* b = box->button(button)) b->click();
        else box->reject();
    });
    timer->start(20);
}

} // namespace fdx::uitest
