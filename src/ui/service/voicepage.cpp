/*
 * Runs the voice-message page: a four-column grid filled from the sounds folder by
 * listVoiceMessages, three panels and a text box for the selected row, and buttons to refresh,
 * play and program. A change of the current row goes to showRow, which copies the row's cells into
 * the panels and reads the WAV header for the info box. Playing uses a QMediaPlayer with its own
 * QAudioOutput, both created on the first play. Programming checks the message number and the
 * file, turns the file into pages and runs VoiceUpload inside run(). The uploading_ and
 * abortRequested_ flags are shared between the button handler and the upload's callbacks, and the
 * upload pumps events so the same button can ask for an abort while it runs.
 */
#include "ui/service/voicepage.h"

#include "core/app/settings.h"
#include "core/service/voicetexts.h"
#include "ui/common/messageboxes.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QUrl>

namespace fdx {
namespace {
// Column indices of SBKomunikaty. refresh fills exactly these four cells in each row, and showRow,
// filePath and program read them back by these indices.
enum Column { kNumber = 0, kFile = 1, kText = 2, kProgress = 3 };

// A sunken, framed label at least 160 pixels wide that shows one read-only value of the selected
// row.
QLabel* panel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(160);
    return l;
}
} // namespace

// upload_ sends over the runner's channel. folder_ starts as "sounds" under the working directory
// until setSoundsFolder replaces it.
TVoicePage::TVoicePage(ServiceCommandRunner& runner, WelderJobs& jobs, QWidget* parent)
    : TServicePage(runner, parent), upload_(runner.channel(), jobs),
      folder_(QDir(TSettings::GetWorkingDirectory()).filePath(QStringLiteral("sounds"))) {
    setObjectName(QStringLiteral("VoicePage"));
    SBKomunikaty = new QTableWidget(0, 4, this);
    SBKomunikaty->setObjectName(QStringLiteral("SBKomunikaty"));
    SBKomunikaty->setSelectionBehavior(QAbstractItemView::SelectRows);
    SBKomunikaty->setSelectionMode(QAbstractItemView::SingleSelection);
    SBKomunikaty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SBKomunikaty->verticalHeader()->hide();
    SBKomunikaty->horizontalHeader()->setSectionResizeMode(kText, QHeaderView::Stretch);
    // The handler takes only the new current row. showRow ignores a row outside the grid, such as
    // -1 while the grid is emptied.
    connect(SBKomunikaty, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });

    PNrKomunikatu = panel(this, "PNrKomunikatu");
    PNazwaPliku = panel(this, "PNazwaPliku");
    PKomunikat = panel(this, "PKomunikat");
    REInfo = new QTextEdit(this);
    REInfo->setObjectName(QStringLiteral("REInfo"));
    REInfo->setReadOnly(true);
    BOdswiez = button("BOdswiez", txt::VoiceRefresh, [this] { refresh(); });
    BOdtworz = button("BOdtworz", txt::VoicePlay, [this] { play(); });
    BZaprogramuj = button("BZaprogramuj", txt::VoiceProgram, [this] { programOrAbort(); });

    auto* side = new QGridLayout;
    side->addWidget(label(txt::VoiceNumberCaption), 0, 0);
    side->addWidget(PNrKomunikatu, 0, 1);
    side->addWidget(label(txt::VoiceFileCaption), 1, 0);
    side->addWidget(PNazwaPliku, 1, 1);
    side->addWidget(label(txt::VoiceTextCaption), 2, 0);
    side->addWidget(PKomunikat, 2, 1);
    side->addWidget(REInfo, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BOdswiez);
    buttons->addWidget(BOdtworz);
    buttons->addWidget(BZaprogramuj);
    side->addLayout(buttons, 4, 0, 1, 2);
    side->setColumnStretch(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(SBKomunikaty, 3);
    layout->addLayout(side, 2);
    // The headers are set before the first refresh, and refresh runs last because it needs every
    // panel and REInfo to exist.
    applyLanguage(0);
    refresh();
}

TVoicePage::~TVoicePage() = default;

// The grid headers come from per-language tables. The program button gets the abort caption in the
// new language only while an upload runs, and the empty-grid hint is rewritten because it includes
// the folder path.
void TVoicePage::applyLanguage(int language) {
    TServicePage::applyLanguage(language);
    SBKomunikaty->setHorizontalHeaderLabels({txt::VoiceColumnNumber[language], txt::VoiceColumnFile[language],
                                             txt::VoiceColumnText[language],
                                             txt::VoiceColumnProgress[language]});
    if (uploading_) BZaprogramuj->setText(txt::VoiceAbort[language]);
    if (SBKomunikaty->rowCount() == 0) REInfo->setPlainText(txt::VoiceNoFiles[language].arg(folder_));
}

// Emptying the grid first discards all old items, then one row is made for each file in the order
// listVoiceMessages returns them. The progress cell starts empty.
void TVoicePage::refresh() {
    SBKomunikaty->setRowCount(0);
    const auto files = listVoiceMessages(folder_.toStdString());
    SBKomunikaty->setRowCount(static_cast<int>(files.size()));
    for (int row = 0; row < static_cast<int>(files.size()); ++row) {
        const VoiceMessageFile& file = files[static_cast<std::size_t>(row)];
        const QString cells[] = {QString::number(file.number), QString::fromStdString(file.fileName),
                                 QString::fromStdString(file.text), QString()};
        for (int column = 0; column < 4; ++column)
            SBKomunikaty->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // The number and file columns fit their contents and the text column stretches, as set in the
    // constructor. The progress column gets a fixed width measured in the current font.
    SBKomunikaty->resizeColumnToContents(kNumber);
    SBKomunikaty->resizeColumnToContents(kFile);
    // Room for the longest progress text, "Strona 65520 z 65520 OK!".
    SBKomunikaty->setColumnWidth(
        kProgress, fontMetrics().horizontalAdvance(QStringLiteral("Strona 00000 z 00000 OK!")) + 12);
    // With no files the panels are cleared and the hint names the folder that was searched.
    if (files.empty()) {
        PNrKomunikatu->clear();
        PNazwaPliku->clear();
        PKomunikat->clear();
        REInfo->setPlainText(txt::VoiceNoFiles[language()].arg(folder_));
        return;
    }
    // showRow is also called directly, so the panels are filled even if the current cell did not
    // change. Showing the same row twice only rereads its file.
    SBKomunikaty->setCurrentCell(0, kNumber);
    showRow(0);
}

// Joins folder_ with the row's file-name cell, so the row must exist: item() returns null past the
// grid's end.
QString TVoicePage::filePath(int row) const {
    return QDir(folder_).filePath(SBKomunikaty->item(row, kFile)->text());
}

// Rows outside the grid are ignored. The WAV header is read again on every change of selection,
// and wavInfoLines turns it into lines for REInfo in the current language.
void TVoicePage::showRow(int row) {
    if (row < 0 || row >= SBKomunikaty->rowCount()) return;
    PNrKomunikatu->setText(SBKomunikaty->item(row, kNumber)->text());
    PNazwaPliku->setText(SBKomunikaty->item(row, kFile)->text());
    PKomunikat->setText(SBKomunikaty->item(row, kText)->text());
    const WavFile file = readWavFile(filePath(row).toStdString());
    REInfo->setPlainText(wavInfoLines(file, language()).join(QLatin1Char('\n')));
}

// True when Qt lists at least one audio output.
bool TVoicePage::soundDevicePresent() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

// Both a selected row and an output device are required; each missing one shows a message and
// nothing plays. The player and output are parented to the page, and stop() before setSource cuts
// off a message that is still playing.
void TVoicePage::play() {
    const int row = SBKomunikaty->currentRow();
    if (row < 0) {
        msg::information(this, txt::VoiceChooseMessage[language()]);
        return;
    }
    if (!soundDevicePresent()) {
        msg::information(this, txt::VoiceNoSoundDevice[language()]);
        return;
    }
    if (!player_) {
        player_ = new QMediaPlayer(this);
        audio_ = new QAudioOutput(this);
        player_->setAudioOutput(audio_);
    }
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(filePath(row)));
    player_->play();
}

// During an upload a click only raises the flag, which the upload's abortRequested callback polls.
// Otherwise a selected row is required.
void TVoicePage::programOrAbort() {
    if (uploading_) {
        abortRequested_ = true;
        return;
    }
    const int row = SBKomunikaty->currentRow();
    if (row < 0) {
        msg::information(this, txt::VoiceChooseMessage[language()]);
        return;
    }
    program(row);
}

// The number cell must parse as an int from 1 to kLastVoiceMessage; for example "0" or a
// non-number is refused with a message that states the upper bound.
void TVoicePage::program(int row) {
    bool ok = false;
    const int message = SBKomunikaty->item(row, kNumber)->text().toInt(&ok);
    if (!ok || message < 1 || message > kLastVoiceMessage) {
        msg::information(this, txt::VoiceBadMessage[language()].arg(kLastVoiceMessage));
        return;
    }
    const WavFile file = readWavFile(filePath(row).toStdString());
    // voiceFileFault returns a per-language text when the file cannot be uploaded. In that case
    // the text is shown and nothing is sent.
    if (const auto fault = voiceFileFault(file)) {
        msg::information(this, (*fault)[language()]);
        return;
    }
    // progress points at this row's item, which the callbacks below write into while the upload
    // runs.
    const std::vector<std::uint8_t> pages = voicePages(file);
    QTableWidgetItem* progress = SBKomunikaty->item(row, kProgress);
    uploading_ = true;
    abortRequested_ = false;
    BZaprogramuj->setText(txt::VoiceAbort[language()]);
    // The grid stays as it is while its row shows the progress.
    SBKomunikaty->setEnabled(false);
    // Refresh is blocked because it would delete the grid's items, including the progress item the
    // callbacks still write to.
    BOdswiez->setEnabled(false);
    // The progress callback writes each step into the row's progress cell, abortRequested returns
    // the flag set by programOrAbort, and pumpEvents runs processEvents so clicks, including
    // abort, are handled during the upload. When the upload returns, its outcome text replaces the
    // last progress text.
    const auto result = run([&]() -> CommandResult {
        const VoiceUploadResult uploaded =
            upload_.upload(message, pages,
                           {.progress = [&](const LocalText& text) { progress->setText(text[language()]); },
                            .abortRequested = [this] { return abortRequested_; },
                            .pumpEvents = [] { QApplication::processEvents(); }});
        progress->setText(VoiceUpload::outcomeText(uploaded)[language()]);
        return {.outcome = uploaded.outcome, .reply = {}, .detail = uploaded.detail};
    });
    // A false result from run overwrites the progress cell with the failure text. After that, the
    // flags, grid and buttons are restored whatever the outcome.
    if (!result) progress->setText(filled(txt::VoiceFailed)[language()]);
    uploading_ = false;
    SBKomunikaty->setEnabled(true);
    BOdswiez->setEnabled(true);
    BZaprogramuj->setText(txt::VoiceProgram[language()]);
}

} // namespace fdx
