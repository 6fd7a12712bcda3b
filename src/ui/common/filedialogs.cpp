/*
 * Runs Qt's own open and save dialogs and remembers the folder of the last file accepted during
 * the run. Each entry point builds a dialog on the stack, sets its start folder through startIn,
 * and leaves it to runDialog. runDialog returns the chosen path, or empty, and updates the
 * remembered folder.
 */
#include "ui/common/filedialogs.h"

#include "core/files/filenames.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace fdx {
namespace {
// Folder of the last file chosen in this run; the next dialog starts there.
QString& lastFolder() {
    // Empty until a dialog is accepted, so the first dialog opens in Qt's default directory.
    static QString folder;
    return folder;
}

void startIn(QFileDialog& dialog, const QString& folder) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty()) dialog.setDirectory(folder);
}

QString runDialog(QFileDialog& dialog) {
    // Cancel, or an accept with no file, returns empty and leaves the remembered folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

// "*.htm *.html" of "Description (*.htm *.html)": the first pattern's extension.
QString firstSuffix(const QString& qtFilter) {
    // A filter with no letter-or-digit extension, such as "*.*", yields empty, and the dialog then
    // adds no suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const auto match = pattern.match(qtFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}
} // namespace

QString chooseFileToOpen(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    startIn(dialog, lastFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFileFilter(filter));
    return runDialog(dialog);
}

QString chooseFileToSave(QWidget* parent, const QString& filter, int filterIndex,
                         const QString& suggestedName) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    const QFileInfo suggested(suggestedName);
    // An absolute suggested name starts the dialog in that name's own folder; a bare name starts
    // in the remembered folder.
    startIn(dialog, suggested.isAbsolute() ? suggested.absolutePath() : lastFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(qtFileFilter(filter));
    QString shown = qtFileFilterEntry(filter, filterIndex);
    // An out-of-range filterIndex gives an empty entry, so entry 1 is shown instead.
    if (shown.isEmpty()) shown = qtFileFilterEntry(filter, 1);
    dialog.selectNameFilter(shown);
    // A name typed without an extension takes the one of the filter shown.
    dialog.setDefaultSuffix(firstSuffix(shown));
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&dialog](const QString& selected) { dialog.setDefaultSuffix(firstSuffix(selected)); });
    // Only the name part goes into the name box, because startIn has already set its folder.
    if (!suggestedName.isEmpty()) dialog.selectFile(suggested.fileName());
    return runDialog(dialog);
}

} // namespace fdx
