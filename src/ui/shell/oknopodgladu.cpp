/*
 * A modal log viewer: loadFile or loadProgramLog reads a file into a read-only, unwrapped
 * monospace text area and remembers its path, then the dialog is shown. Each show puts the cursor
 * back at the start. Its three buttons close it, copy the whole text to the clipboard and close,
 * or, after a confirmation, clear the text, delete the remembered file and close. Loading must
 * come before showing, since deletion uses the path that loading stored.
 */
#include "ui/shell/oknopodgladu.h"

#include "core/app/eventlog.h"
#include "ui/common/messageboxes.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace fdx {

TFOknoPodgladu::TFOknoPodgladu(QWidget* parent)
    : QDialog(parent), Memo1(new QPlainTextEdit(this)), SpeedButton1(new QToolButton(this)),
      SpeedButton2(new QToolButton(this)), SpeedButton3(new QToolButton(this)) {
    setObjectName(QStringLiteral("FOknoPodgladu"));
    setWindowTitle(QStringLiteral("Log"));
    setModal(true);
    resize(900, 560);

    SpeedButton1->setText(QStringLiteral("Zamknij"));
    SpeedButton2->setText(QStringLiteral("Kopiuj do schowka i zamknij okno"));
    SpeedButton3->setText(QStringLiteral("Wykasuj log i zamknij okno"));
    auto* tools = new QHBoxLayout;
    for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(button);
    }
    tools->addStretch();

    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    Memo1->setFont(mono);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(Memo1);

    connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::close);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFOknoPodgladu::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFOknoPodgladu::SpeedButton3Click);
}

void TFOknoPodgladu::loadFile(const QString& path) {
    QFile file(path);
    // On failure path_ keeps any earlier value; the message carries the path and Qt's error text.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open file \"" + path.toStdString() + "\". " +
                                 file.errorString().toStdString());
    // The whole file is read at once and its bytes decoded as UTF-8.
    Memo1->setPlainText(QString::fromUtf8(file.readAll()));
    path_ = path;
}

void TFOknoPodgladu::loadProgramLog() {
    // The older name is looked for in the folder of EventLog::path(); when that file exists it is
    // shown instead of the current log.
    const QString older =
        QFileInfo(EventLog::path()).absoluteDir().filePath(QStringLiteral("Fusiondesk.log"));
    loadFile(QFile::exists(older) ? older : EventLog::path());
}

void TFOknoPodgladu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Moving the cursor to the start on every show makes the view open at the first line.
    QTextCursor start = Memo1->textCursor();
    start.movePosition(QTextCursor::Start);
    Memo1->setTextCursor(start);
}

void TFOknoPodgladu::SpeedButton2Click() {
    // The clipboard gets toPlainText, the whole text, whatever the selection.
    Memo1->selectAll();
    QApplication::clipboard()->setText(Memo1->toPlainText());
    close();
}

void TFOknoPodgladu::SpeedButton3Click() {
    const auto answer =
        msg::ask(this, QStringLiteral("Jesteś pewien że chcesz wymazać plik logu FusionDesk?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Warning, QString());
    // Any answer but Yes, including dismissing the box, leaves text and file untouched; No is the
    // default button.
    if (answer != QMessageBox::Yes) return;
    Memo1->clear();
    // With no file loaded, path_ is empty and nothing on disk is removed.
    if (!path_.isEmpty()) QFile::remove(path_);
    close();
}

} // namespace fdx
