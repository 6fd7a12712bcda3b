/*
 * Links the weld table to the weld archive: archiving by command or after each download, a check
 * before the welder's memory is erased, revisions when operator, location or reference are edited,
 * and loading query results into the table. Every path opens the archive afresh through
 * openArchive, which shows its own error and returns null, so callers simply stop on null. The
 * welder's type and serial come from the caller or from parsing the status bar's welder panel.
 * Archive errors are caught per command and shown in a message box.
 */
#include "ui/archive/archivecommands.h"

#include "core/app/passwordvault.h"
#include "core/archive/archiveerror.h"
#include "core/archive/archivesettings.h"
#include "core/archive/archivetexts.h"
#include "core/common/cp1250.h"
#include "core/files/welderidentification.h"
#include "ui/archive/archivesettingspage.h"
#include "ui/archive/formarchiwum.h"
#include "ui/common/messageboxes.h"
#include "ui/common/unsavedchanges.h"
#include "ui/common/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

namespace fdx {
TArchiveCommands::TArchiveCommands(ArchiveViews views, TGridManager& manager, TSettings& settings,
                                   std::function<PasswordVault&()> vault, QWidget* dialogParent,
                                   QObject* parent)
    : QObject(parent), views_(views), manager_(manager), settings_(settings), vault_(std::move(vault)),
      dialogParent_(dialogParent), addAction_(new QAction(this)), windowAction_(new QAction(this)) {
    addAction_->setObjectName(QStringLiteral("DodajDoArchiwum"));
    windowAction_->setObjectName(QStringLiteral("Archiwum"));
    connect(addAction_, &QAction::triggered, this, &TArchiveCommands::DodajDoArchiwumClick);
    connect(windowAction_, &QAction::triggered, this, &TArchiveCommands::ArchiwumClick);
    // The archive window gets only two callbacks, to open the archive and to show a query's welds
    // in the table, so it reaches neither the settings nor the table directly.
    window_ = std::make_unique<TFormArchiwum>(
        [this] { return openArchive(); },
        [this](const std::vector<ArchivedWeld>& welds, Layout layout, const QString& description) {
            return showInTable(welds, layout, description);
        },
        dialogParent);
    // The settings page's test succeeds when an archive can be opened; the opened database is
    // dropped at once.
    auto* settingsPage =
        new TArchiveSettingsPage(settings_, vault_, [this] { return openArchive() != nullptr; });
    window_->addPage(settingsPage, settingsPage, txt::ArchiveSettingsTab);
    // Texts start in language 0 until applyLanguage is called again.
    applyLanguage(0);
}

TArchiveCommands::~TArchiveCommands() = default;

void TArchiveCommands::applyLanguage(int language) {
    addAction_->setText(txt::ArchiveAddMenu[language]);
    windowAction_->setText(txt::ArchiveWindowMenu[language]);
    window_->applyLanguage(language);
}

std::unique_ptr<ArchiveDatabase> TArchiveCommands::openArchive() {
    try {
        // Reading the location inside the try means an ArchiveError from a bad setting is reported
        // the same way as one from opening.
        const ArchiveLocation location = archiveLocation(settings_);
        WaitCursor wait;
        // The password vault is asked for only when the archive is a server, so a file archive
        // never prompts for a password.
        return fdx::openArchive(location, location.isPostgres() ? &vault_() : nullptr);
    } catch (const ArchiveError& e) {
        msg::error(dialogParent_, txt::ArchiveUnavailable[language()] + u'\n' + QString::fromUtf8(e.what()));
        return nullptr;
    }
}

bool TArchiveCommands::archiveTable(const QString& welderType, const QString& welderSerial,
                                    const ImportSource& source, bool tell) {
    // An empty table is not an error; it is reported only when the user asked, and a download
    // stays silent.
    if (manager_.RecordCount() == 0) {
        if (tell) msg::information(dialogParent_, txt::ArchiveNothing[language()]);
        return false;
    }
    // Welds are stored under the welder's serial, so a blank serial is refused with an error even
    // on a quiet download.
    if (welderSerial.trimmed().isEmpty()) {
        msg::error(dialogParent_, txt::ArchiveNoSerial[language()]);
        return false;
    }
    const auto archive = openArchive();
    if (!archive) return false;
    try {
        WaitCursor wait;
        const ImportCounts counts = importWelds(*archive, welderType, welderSerial, manager_, source);
        // A download is archived quietly; what the user must know of is a conflict.
        if (tell || counts.conflicts > 0)
            msg::information(
                dialogParent_,
                txt::ArchiveImported[language()].arg(counts.added).arg(counts.kept).arg(counts.conflicts));
        // True even when there were conflicts; they were already shown.
        return true;
    } catch (const ArchiveError& e) {
        msg::error(dialogParent_, txt::ArchiveFailed[language()] + u'\n' + QString::fromUtf8(e.what()));
        return false;
    }
}

void TArchiveCommands::DodajDoArchiwumClick() {
    // The panel text is converted to CP1250 for parsing. When it does not parse, type and serial
    // stay empty and archiveTable refuses the blank serial.
    const auto welder = ParseWelderIdentification(toCp1250(views_.status.statusText(StatusPanel::Welder)));
    const QString file = views_.document.currentFile();
    // No current file means the table came from a download. Otherwise only the file name without
    // its folder is recorded. The table is marked complete.
    ImportSource source{.kind = file.isEmpty() ? ImportSource::Kind::Download : ImportSource::Kind::File,
                        .name = file.isEmpty() ? QString() : QFileInfo(file).fileName(),
                        .complete = true,
                        .user = computerUser()};
    archiveTable(welder ? fromCp1250(welder->model) : QString(),
                 welder ? fromCp1250(welder->serial) : QString(), source, true);
}

void TArchiveCommands::ArchiwumClick() {
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TArchiveCommands::downloadFinished(const QString& welderType, const QString& welderSerial,
                                        bool complete) {
    // Does nothing unless the ArchiveDownloads setting is on.
    if (!archiveDownloads(settings_)) return;
    archiveTable(
        welderType, welderSerial,
        {.kind = ImportSource::Kind::Download, .name = {}, .complete = complete, .user = computerUser()},
        false);
}

bool TArchiveCommands::tableHoldsWelder(const QString& welderSerial) const {
    const auto welder = ParseWelderIdentification(toCp1250(views_.status.statusText(StatusPanel::Welder)));
    // True only when the table has records, is shown, and its welder panel names this serial;
    // otherwise the table cannot stand for the welder's memory.
    return manager_.RecordCount() > 0 && views_.table.tableVisible() && welder &&
           fromCp1250(welder->serial) == welderSerial;
}

WeldArchive::EraseAdvice TArchiveCommands::beforeErase(const QString& welderType,
                                                       const QString& welderSerial) {
    // A user who does not archive downloads is not asked about the archive.
    if (!archiveDownloads(settings_) || welderSerial.trimmed().isEmpty()) return EraseAdvice::Proceed;
    const QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // The table does not hold this welder's records. Yes means download first, No means erase
    // anyway, and Cancel or closing the box stops.
    if (!tableHoldsWelder(welderSerial)) {
        switch (msg::ask(dialogParent_, txt::ArchiveEraseUnknown[language()], buttons, QMessageBox::Yes,
                         QMessageBox::Warning)) {
        case QMessageBox::Yes:
            return EraseAdvice::DownloadFirst;
        case QMessageBox::No:
            return EraseAdvice::Proceed;
        default:
            return EraseAdvice::Stop;
        }
    }
    const auto archive = openArchive();
    // An archive that cannot be opened stops the erase rather than risk losing welds.
    if (!archive) return EraseAdvice::Stop;
    std::vector<int> missing;
    try {
        missing = recordsNotInArchive(*archive, welderSerial, manager_);
    } catch (const ArchiveError& e) {
        msg::error(dialogParent_, txt::ArchiveUnavailable[language()] + u'\n' + QString::fromUtf8(e.what()));
        return EraseAdvice::Stop;
    }
    // Every record of the table is already archived, so erasing loses nothing.
    if (missing.empty()) return EraseAdvice::Proceed;
    // For example, 3 of 40 records missing fills the text with 3 and 40.
    const QString text = txt::ArchiveEraseMissing[language()].arg(missing.size()).arg(manager_.RecordCount());
    switch (msg::ask(dialogParent_, text, buttons, QMessageBox::Yes, QMessageBox::Warning)) {
    case QMessageBox::Yes:
        // Yes archives the table now, and the erase goes ahead only if that succeeded.
        return archiveTable(welderType, welderSerial,
                            {.kind = ImportSource::Kind::Download,
                             .name = {},
                             .complete = true,
                             .user = computerUser()},
                            true)
                   ? EraseAdvice::Proceed
                   : EraseAdvice::Stop;
    case QMessageBox::No:
        return EraseAdvice::Proceed;
    default:
        return EraseAdvice::Stop;
    }
}

void TArchiveCommands::weldsCorrected(int role, const std::vector<int>& records) {
    // A user who does not archive is not troubled by the archive.
    if (!archiveDownloads(settings_) || records.empty()) return;
    // Any role other than operator or location is taken as reference.
    const RevisedField field = role == roleNumber(COL_OPERATOR)      ? RevisedField::Operator
                               : role == roleNumber(COL_LOKALIZACJA) ? RevisedField::Location
                                                                     : RevisedField::Reference;
    const auto welder = ParseWelderIdentification(toCp1250(views_.status.statusText(StatusPanel::Welder)));
    // Without a serial the archived welds cannot be identified.
    if (!welder || welder->serial.empty()) return;
    const auto archive = openArchive();
    if (!archive) return;
    try {
        // The column is looked up once. Each record is matched by serial plus its record data, and
        // its trimmed new value is stored. One failure ends the loop and is shown.
        const int position = manager_.getColumnIndex(ColumnRole{role});
        for (const int record : records)
            reviseWeld(*archive, weldIdentity(cp1250ToUtf8(welder->serial), manager_.GetRecord(record)),
                       field, fromCp1250(manager_.getRecordVal(position, record)).trimmed(), computerUser());
    } catch (const std::exception& e) {
        msg::error(dialogParent_, txt::ArchiveUnavailable[language()] + u'\n' + QString::fromUtf8(e.what()));
    }
}

bool TArchiveCommands::showInTable(const std::vector<ArchivedWeld>& welds, Layout layout,
                                   const QString& description) {
    // If the user cancels when asked about unsaved changes, the table is left untouched.
    if (!unsavedChangesSettled(dialogParent_, views_.document, language())) return false;
    views_.page.showReportPage();
    if (views_.page.textReportVisible()) {
        // The text report is hidden and cleared so the table is what shows.
        views_.page.hideTextReport();
        views_.page.clearTextReport();
    }
    views_.table.clearFilters();
    // The pool is cleared first so the query replaces the table instead of adding to it.
    manager_.PoolClear();
    fillManager(welds, layout, manager_);
    // One welder: the table is that welder's, and Save As writes its line.
    QString welder;
    // Only welds of the chosen layout count. The first welder's "type serial" is kept, and a
    // second, different one clears it. So welds from two welders leave the panel empty.
    for (const ArchivedWeld& weld : welds) {
        if (weld.layout != layout) continue;
        const QString panel = weld.welderType + u' ' + weld.welderSerial;
        if (welder.isEmpty())
            welder = panel;
        else if (welder != panel) {
            welder.clear();
            break;
        }
    }
    views_.status.setStatusText(StatusPanel::Welder, welder);
    views_.editor.setEditorLines({});
    views_.table.showOpenedTable();
    // A query result is not a file: no current file and no unsaved changes, so saving needs Save
    // As.
    views_.document.setCurrentFile(QString());
    views_.document.setUnsavedChanges(false);
    views_.document.setCaptionFile(QStringLiteral("- ") + txt::ArchiveQueryCaption[language()] +
                                   QStringLiteral(": ") + description);
    // Refreshes the window's texts so the new caption and panel show in the current language.
    views_.texts.UpdateInterfaceLanguage();
    return true;
}

} // namespace fdx
