/*
 * Runs the non-modal search window: a yellow dialog with a picture, a read-only monospaced log and
 * an Abort button. Lines arrive through addLine, and the log follows its end. Abort only raises a
 * flag and closes the window, so the search loop has to poll abortRequested and call clearAbort
 * before the next search.
 */
#include "ui/link/wyszukaj.h"

#include "core/link/linktexts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace fdx {

TWyszukaj::TWyszukaj(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Memo1(new QPlainTextEdit(this)), SBPrzerwij(new QPushButton(this)) {
    setObjectName(QStringLiteral("Wyszukaj"));
    // Non-modal, so the rest of the application stays usable while the log is shown.
    setModal(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    setPalette(palette);
    setAutoFillBackground(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    picture->setAlignment(Qt::AlignCenter);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(460, 220);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    Memo1->setFont(mono);
    SBPrzerwij->setObjectName(QStringLiteral("SBPrzerwij"));
    SBPrzerwij->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(Memo1, 1);
    layout->addWidget(SBPrzerwij, 0, Qt::AlignCenter);
    connect(SBPrzerwij, &QPushButton::clicked, this, &TWyszukaj::SBPrzerwijClick);
    // Starts in language 0 until the owner applies the current language.
    applyLanguage(0);
}

void TWyszukaj::applyLanguage(int language) {
    setWindowTitle(txt::SearchCaption[language]);
    SBPrzerwij->setText(txt::SearchAbort[language]);
}

void TWyszukaj::addLine(const QString& line) {
    Memo1->appendPlainText(line);
    // Scrolling after each append keeps the newest line in view once the log is longer than the
    // box.
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

void TWyszukaj::SBPrzerwijClick() {
    // The flag is set before closing, so a search that polls abortRequested still sees it after
    // the window is gone. It stays set until clearAbort.
    abort_ = true;
    close();
}

} // namespace fdx
