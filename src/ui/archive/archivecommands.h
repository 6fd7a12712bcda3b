#pragma once
#include "core/archive/archivedatabase.h"
#include "core/archive/archiveimport.h"
#include "core/archive/archivequery.h"
#include "core/welds/gridmanager.h"
#include "ui/common/languageaware.h"
#include "ui/common/mainwindowviews.h"
#include "ui/common/weldarchive.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace fdx {

class PasswordVault;
class TArchiveSettingsPage;
class TFormArchiwum;
class TSettings;

// The parts of the main window the archive commands work on.
struct ArchiveViews {
    StatusLine& status;
    InterfaceTexts& texts;
    ReportPage& page;
    ReportEditor& editor;
    TableDocument& document;
    WeldTablePage& table;
};

// The weld archive's commands: the table's welds into the archive ("Dodaj do archiwum"), every
// download into it as it ends (setting ArchiveDownloads), the warning before the welder's memory
// is erased, and the archive window whose queries open in the weld table.
class TArchiveCommands final : public QObject, public WeldArchive, public LanguageAware {
    Q_OBJECT
  public:
    // vault: where the archive server's password is kept (asked only when a server is used).
    TArchiveCommands(ArchiveViews views, TGridManager& manager, TSettings& settings,
                     std::function<PasswordVault&()> vault, QWidget* dialogParent, QObject* parent);
    ~TArchiveCommands() override;

    void applyLanguage(int language) override;
    QAction* addToArchiveAction() const { return addAction_; }
    QAction* archiveWindowAction() const { return windowAction_; }
    TFormArchiwum& window() { return *window_; }

    void DodajDoArchiwumClick();
    void ArchiwumClick();

    void downloadFinished(const QString& welderType, const QString& welderSerial, bool complete) override;
    EraseAdvice beforeErase(const QString& welderType, const QString& welderSerial) override;

    // The user corrected the operator, location or reference (by role) of these records: the
    // archived welds among them keep the correction as a revision.
    void weldsCorrected(int role, const std::vector<int>& records);

    // The archive of the settings; when it cannot be used the reason is shown and nothing returned.
    std::unique_ptr<ArchiveDatabase> openArchive();
    // A query's welds replace the table's (after unsaved edits are settled); the caption says
    // it is an archive query.
    bool showInTable(const std::vector<ArchivedWeld>& welds, Layout layout, const QString& description);

  private:
    int language() const { return views_.texts.language(); }
    // Archives the table's records as the welder's; false (the reason shown) when it failed.
    bool archiveTable(const QString& welderType, const QString& welderSerial, const ImportSource& source,
                      bool tell);
    bool tableHoldsWelder(const QString& welderSerial) const;

    ArchiveViews views_;
    TGridManager& manager_;
    TSettings& settings_;
    std::function<PasswordVault&()> vault_;
    QWidget* dialogParent_;
    QAction* addAction_;
    QAction* windowAction_;
    std::unique_ptr<TFormArchiwum> window_;
};

} // namespace fdx
