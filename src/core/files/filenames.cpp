/*
 * Helps the file dialogs and Save As: it sorts a file by its extension, offers default names,
 * refuses a table save whose extension does not fit the layout, and turns the program's
 * "|"-separated filters into Qt's filter strings. fileExtension is the common step for
 * openedFileKind and tableSaveRefusal, and both filter functions go through qtFilterEntries.
 */
#include "core/files/filenames.h"

#include "core/files/filestexts.h"

#include <QFileInfo>
#include <QStringList>

namespace fdx {

QString fileExtension(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    // The last dot counts, so "a.b.dat" gives ".dat"; a name such as ".dat" gives the whole name.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

OpenedFileKind openedFileKind(const QString& fileName) {
    const QString extension = fileExtension(fileName);
    const auto has = [&extension](const char* text) { return extension.contains(QLatin1String(text)); };
    if (has("dat") || has("DAT")) return OpenedFileKind::ReportFile;
    if (has("fp3")) return OpenedFileKind::Protocol;
    if (has("XLS") || has("xls")) return OpenedFileKind::WeldTable;
    if (has("txt") || has("TXT")) return OpenedFileKind::Text;
    return OpenedFileKind::Unknown;
}

QString defaultSaveName(const QString& currentFile, const QString& welderPanel) {
    const QString lower = currentFile.toLower();
    // The whole path is tested in lower case, folders included; the name offered has no folder and
    // loses only its last extension, so "max.1.dat" gives "max.1".
    for (const char* model : {"max", "std", "qv4"})
        if (lower.contains(QLatin1String(model))) return QFileInfo(currentFile).completeBaseName();
    return welderPanel;
}

QString defaultExportName(const QString& currentFile, const QString& welderModel, const QString& serialText) {
    if (!currentFile.isEmpty()) {
        QString name = currentFile;
        // Every occurrence in the path is replaced, not only the ending.
        for (const char* extension : {".dat", ".DAT", ".xls", ".XLS"})
            name.replace(QLatin1String(extension), QStringLiteral(".txt"));
        return name;
    }
    const qsizetype colon = serialText.indexOf(u':');
    const QString number = colon < 0 ? serialText : serialText.mid(colon + 1);
    // For "S:0123 N", number is "0123 N", n is 5 and left(4) gives "0123", so the name is the
    // model, "_" and "0123"; without an "N" the part is empty.
    const qsizetype n = number.indexOf(u'N');
    // The number part ends two characters before the "N" that follows it.
    const QString part = n < 0 ? QString() : number.left(std::max<qsizetype>(n - 1, 0));
    return welderModel.trimmed() + u'_' + part;
}

const ScreenText* tableSaveRefusal(Layout layout, const QString& fileName) {
    const QString extension = fileExtension(fileName).toLower();
    if (layout == Layout::Xls) return extension == QLatin1String(".xls") ? nullptr : &txt::SaveXlsOnlyAsXls;
    return extension == QLatin1String(".dat") ? nullptr : &txt::SaveDatOnlyAsDat;
}

namespace {
QStringList qtFilterEntries(const QString& storedFilter) {
    const QStringList parts = storedFilter.split(u'|');
    QStringList entries;
    // Parts pair up as description and patterns; a trailing description without patterns is
    // dropped. "Text|*.txt;*.dat" becomes "Text (*.txt *.dat)".
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        QString patterns = parts[k + 1];
        patterns.replace(u';', u' ');
        entries << parts[k].trimmed() + QStringLiteral(" (") + patterns + u')';
    }
    return entries;
}
} // namespace

QString qtFileFilter(const QString& storedFilter) {
    return qtFilterEntries(storedFilter).join(QStringLiteral(";;"));
}

QString qtFileFilterEntry(const QString& storedFilter, int index) {
    // value() gives an empty string for index 0 or one past the last entry.
    return qtFilterEntries(storedFilter).value(index - 1);
}

} // namespace fdx
