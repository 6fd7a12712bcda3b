/*
 * Checks the functions that turn a path into a decision: what kind of file an opened path is, its
 * extension, whether a table layout may be saved under a name, and which names the save and export
 * dialogs offer. Most tests run a table of cases through one function and stream the input into
 * the assertion, so one run reports every case that fails, each with its own name.
 */
#include "core/files/filenames.h"
#include "core/files/filestexts.h"

#include <gtest/gtest.h>

using namespace fdx;

// The cases show that only the extension after the last dot of the file name is tested, and that a
// test matches an all-lower or an all-upper form but not a mixed one. The order of the tests
// decides overlapping cases: "odd.txtdat" holds both "txt" and "dat", and "dat" is tested first,
// so it is a report file.
TEST(FileNames, OpeningTestsTheExtensionOnlyInItsOrder) {
    const struct {
        const char* name;
        OpenedFileKind kind;
    } cases[] = {
        {"/flash/QV4MAX.dat", OpenedFileKind::ReportFile},
        {"/flash/QV4MAX.DAT", OpenedFileKind::ReportFile},
        {"welds.data", OpenedFileKind::ReportFile},       // the letters inside a longer extension
        {"welds.dat.txt", OpenedFileKind::Text},          // "dat" before the extension does not count
        {"/home/a.dat/report.txt", OpenedFileKind::Text}, // nor in a folder's name
        {"protocol.fp3", OpenedFileKind::Protocol},
        {"table.xls", OpenedFileKind::WeldTable},
        {"TABLE.XLS", OpenedFileKind::WeldTable},
        {"table.Xls", OpenedFileKind::Unknown}, // mixed case matches none of the tests
        {"report.TXT", OpenedFileKind::Text},
        {"picture.png", OpenedFileKind::Unknown},
        {"no_extension", OpenedFileKind::Unknown},
        {"odd.txtdat", OpenedFileKind::ReportFile}, // "dat" is tested first
    };
    for (const auto& c : cases)
        EXPECT_EQ(openedFileKind(QString::fromUtf8(c.name)), c.kind) << c.name;
}

// The extension is taken from the last path component only. It keeps its dot, so "z." gives "."
// and "z.tar.gz" gives only ".gz". A dot in a folder name, as in "x.y/z", gives an empty result.
TEST(FileNames, ExtensionComesFromTheFileNameNotTheFolder) {
    EXPECT_EQ(fileExtension("/tmp/x.y/z"), QString());
    EXPECT_EQ(fileExtension("/tmp/x.y/z.tar.gz"), QStringLiteral(".gz"));
    EXPECT_EQ(fileExtension("z."), QStringLiteral("."));
}

// The refusal is a pointer to the screen text to show, or nullptr when the name is accepted. The
// comparison is by pointer, so each case checks which text object is chosen. "welds.dat.txt" is
// refused for the dat layout because its extension is ".txt".
TEST(FileNames, TableSaveAcceptsOnlyTheLayoutsOwnExtension) {
    const struct {
        Layout layout;
        const char* name;
        const ScreenText* refusal;
    } cases[] = {
        {Layout::Dat, "welds.dat", nullptr},
        {Layout::Dat, "welds.DAT", nullptr},
        {Layout::Dat, "welds.xls", &txt::SaveDatOnlyAsDat},
        {Layout::Dat, "welds.dat.txt", &txt::SaveDatOnlyAsDat},
        {Layout::Dat, "welds", &txt::SaveDatOnlyAsDat},
        {Layout::Xls, "table.xls", nullptr},
        {Layout::Xls, "table.XLS", nullptr},
        {Layout::Xls, "table.DAT", &txt::SaveXlsOnlyAsXls},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tableSaveRefusal(c.layout, QString::fromUtf8(c.name)), c.refusal) << c.name;
}

// In these cases a current file under /media/usb gives its base name without the extension. A file
// elsewhere, or no file at all, gives the welder text unchanged, spaces included.
TEST(FileNames, SaveAsOffersAFlashDriveNameElseTheWelder) {
    EXPECT_EQ(defaultSaveName("/media/usb/QV4MAX_0012.dat", "QV4MAX 0012"), QStringLiteral("QV4MAX_0012"));
    EXPECT_EQ(defaultSaveName("/media/usb/welds_std.xls", "QV4MAX 0012"), QStringLiteral("welds_std"));
    EXPECT_EQ(defaultSaveName("/home/jan/budowa.dat", "QV4MAX 0012"), QStringLiteral("QV4MAX 0012"));
    EXPECT_EQ(defaultSaveName(QString(), "QV4MAX 0012"), QStringLiteral("QV4MAX 0012"));
}

// With a current file, the folder and base name are kept and the extension is replaced by ".txt",
// whatever its case: "T.XLS" becomes "T.txt".
TEST(FileNames, ExportOffersTheCurrentFileAsText) {
    EXPECT_EQ(defaultExportName("/media/usb/QV4MAX.dat", "QV4MAX", "0012"),
              QStringLiteral("/media/usb/QV4MAX.txt"));
    EXPECT_EQ(defaultExportName("/media/usb/T.XLS", "QV4MAX", "0012"), QStringLiteral("/media/usb/T.txt"));
    // Without a current file: model, "_" and the number part of the serial text, which ends two
    // characters before its "N".
    EXPECT_EQ(defaultExportName(QString(), " QV4MAX ", "Numer seryjny: 0012  Nr"),
              QStringLiteral("QV4MAX_ 0012 "));
    // The serial text "0012" holds no "N", so no number part is taken and only the model and the
    // "_" remain.
    EXPECT_EQ(defaultExportName(QString(), "QV4MAX", "0012"), QStringLiteral("QV4MAX_"));
}

// A stored filter is indexed by language. qtFileFilter joins all of its entries with ";;", each
// written as its text followed by the patterns in parentheses. qtFileFilterEntry picks one entry
// by index, and an index past the last entry (9 here) gives a null QString.
TEST(FileNames, StoredFiltersBecomeQtFilters) {
    EXPECT_EQ(qtFileFilter(txt::SaveHtmlOrTextFilter[kPolish]),
              QStringLiteral("Raporty w wersji HTML (*.htm *.html);;Raporty w wersji tekstowej (*.txt)"));
    EXPECT_EQ(qtFileFilterEntry(txt::OpenFilter[kEnglish], 3),
              QStringLiteral("Encrypted fusion data (*.dat)"));
    EXPECT_EQ(qtFileFilterEntry(txt::OpenFilter[kEnglish], 9), QString());
}
