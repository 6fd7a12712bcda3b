#pragma once
#include "core/files/filenames.h"
#include "core/reports/textreport.h"
#include "ui/common/mainwindowviews.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace fdx {

class LinkChannel;
class TFormLoading;
class TGridManager;
class TSettings;
struct WelderLink;

// The parts of the main window the file commands show on.
struct FileViews {
    StatusLine& status;
    InterfaceTexts& texts;
    ReportPage& page;
    ReportEditor& editor;
    TableDocument& document;
    WeldTablePage& table;
};

// The main window's file commands: open (a report file, a weld table file or a text file, by
// its extension), Save As (the table in its own format, or the text view), clear the screen
// (with the 80-column report offered first), and export of the table as a full or simplified
// text report.
class TFileCommands final : public QObject {
    Q_OBJECT
  public:
    // traceability: the welder's configuration word has the traceability bit (the full report
    // then has its fifth column).
    TFileCommands(FileViews views, TGridManager& manager, TSettings& settings, WelderLink& link,
                  TFormLoading& wait, std::function<bool()> traceability, QWidget* dialogParent);

    void Otwrz1Click();
    // True when something was saved; false when cancelled, refused or failed (already told).
    bool Zapiszjako1Click();
    void Wyczyekran1Click();
    void ZapiszPelnyClick();
    void ZapiszUproszczonyClick();
    // "Eksportuj do arkusza (.xlsx)": the shown or the selected welds as a spreadsheet workbook.
    void exportSpreadsheet();
    // A file named without the open dialog (dropped onto the window): the open command's steps
    // from the unsaved-changes question on.
    void openNamed(const QString& fileName);
    // Opens a file by its extension; the caller has asked about unsaved changes.
    void OtworzPlik(const QString& fileName);
    // Shows a saved welding protocol (.fp3) in the report preview; false when it could not (the
    // opener has told why). Without an opener such files are of an unknown format.
    void setProtocolOpener(std::function<bool(const QString& fileName)> opener) {
        openProtocol_ = std::move(opener);
    }

    // Makes the update release instead of opening a file whose name holds
    // "OpenThisToMakeZipBundleAndManifest" (the developer's signing key).
    void setReleaseBundleMaker(std::function<void(const QString& fileName)> maker) {
        makeReleaseBundle_ = std::move(maker);
    }

  Q_SIGNALS:
    // A text report of the table was saved (the table print follows its layout).
    void reportExported(TextReportKind kind);

  private:
    int language() const { return views_.texts.language(); }
    void open(const QString& fileName);
    void openReportFile(const QString& fileName);
    void openWeldTable(const QString& fileName);
    void openTextFile(const QString& fileName);
    // The file was read into the table: window state for a table file.
    void tableFileOpened(const QString& fileName, const QString& welderPanel);
    bool askReplace(const QString& fileName, const ScreenText& after);
    bool saveTable(const QString& fileName);
    // The 80-column text or HTML report; false when refused, declined or failed (already told).
    bool writeColumnReportFile(QString fileName);
    void exportReport(TextReportKind kind);
    // The text export's name for the shown table ("...txt" for a file, model_serial without one).
    QString suggestedExportName(const QString& welderPanel) const;

    FileViews views_;
    TGridManager& manager_;
    TSettings& settings_;
    WelderLink& link_;
    TFormLoading& wait_;
    std::function<bool()> traceability_;
    std::function<bool(const QString&)> openProtocol_;
    std::function<void(const QString&)> makeReleaseBundle_;
    QWidget* dialogParent_;
};

} // namespace fdx
