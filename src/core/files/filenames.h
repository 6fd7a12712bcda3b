#pragma once
#include "core/app/screentext.h"
#include "core/welds/columns.h"

#include <QString>

namespace fdx {

// What opening a file does with it, by its extension.
enum class OpenedFileKind {
    ReportFile, // encrypted welds (.dat)
    Protocol,   // a prepared welding protocol (.fp3)
    WeldTable,  // a tab-separated weld table (.xls)
    Text,       // shown in the text view (.txt)
    Unknown,
};

// The extension of the file's name, with its dot ("" when the name has none); dots in folder
// names do not count.
QString fileExtension(const QString& fileName);

// The extension is tested for "dat", "fp3", "xls" and "txt" in this order, each by "contains",
// so "x.dat.txt" is a text file and "x.data" a report file.
OpenedFileKind openedFileKind(const QString& fileName);

// Save As offers the current file's name when it came from a welder's flash drive (the welder
// names its files after the model: "max", "std", "qv4"), else the welder panel's text.
QString defaultSaveName(const QString& currentFile, const QString& welderPanel);

// The text export offers the current file's name with ".dat"/".xls" turned into ".txt"; without a
// current file, the welder model, "_" and the serial panel's number part.
QString defaultExportName(const QString& currentFile, const QString& welderModel, const QString& serialText);

// Saving the table: a .dat name for the DAT layout, a .xls name for the XLS layout (compared in
// lower case). The refusal to show, or nothing when the name fits.
const ScreenText* tableSaveRefusal(Layout layout, const QString& fileName);

// The dialogs' filters as the program stores them: description and patterns alternating,
// separated by "|". Qt's form: "Description (*.a *.b)" per line.
QString qtFileFilter(const QString& storedFilter);
// The n-th (from 1) entry of a stored filter in Qt's form.
QString qtFileFilterEntry(const QString& storedFilter, int index);

} // namespace fdx
