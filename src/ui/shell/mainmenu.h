#pragma once
#include <QObject>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace fdx {

// The main menu: seven top items and their entries, texts from the screen text lists.
class MainMenu final : public QObject {
    Q_OBJECT
  public:
    explicit MainMenu(QMenuBar* bar);
    void applyLanguage(int language);

    // Entries by name; each names its place in the screen text lists (separators included).
    enum class Top { File = 0, Edit = 1, Connect = 2, Transfer = 3, Options = 4, Window = 5, Help = 6 };
    enum class File {
        ClearScreen = 0,
        Open = 1,
        SaveAs = 2,
        GenerateProtocol = 4,
        ExportFull = 6,
        ExportSimple = 7,
        ExportSpreadsheet = 8,
        PrinterSetup = 10,
        Print = 11,
        Exit = 13
    };
    enum class Edit {
        SelectAll = 0,
        Cut = 2,
        Copy = 3,
        Paste = 4,
        Find = 6,
        Replace = 7,
        AddToMap = 9,
        RemoveFromMap = 10,
        RemoveAllFromMap = 11,
        ChangeOperator = 13,
        ChangeLocation = 14,
        ChangeReference = 15,
        DeleteWelds = 17
    };
    enum class Transfer {
        ReportFull = 0,
        ReportSimple = 1,
        DownloadWelds = 2,
        EraseWelds = 3,
        RecoverWelds = 4,
        ServicePanel = 5
    };
    enum class Window { WeldReport = 0, Online = 1 };
    enum class Help { Help = 0, CheckUpdates = 1, About = 2 };

    QAction* item(Top k) const { return at(top_, k); }
    QAction* item(File k) const { return at(fileItems_, k); }
    QAction* item(Edit k) const { return at(editItems_, k); }
    QAction* item(Transfer k) const { return at(transferItems_, k); }
    QAction* item(Window k) const { return at(windowItems_, k); }
    QAction* item(Help k) const { return at(helpItems_, k); }
    // Entries beyond the program's own list ("Dodaj do archiwum"...), before the File menu's
    // last separator; their texts are their owner's.
    void addFileEntries(const std::vector<QAction*>& actions);
    // Every entry of a menu, separators included (to enable or disable them together).
    const std::vector<QAction*>& editItems() const { return editItems_; }

  private:
    template <typename Id> static QAction* at(const std::vector<QAction*>& items, Id k) {
        return items.at(static_cast<std::size_t>(k));
    }

    QMenu* file_;
    QMenu* edit_;
    QMenu* transfer_;
    QMenu* window_;
    QMenu* help_;
    std::vector<QAction*> top_;
    std::vector<QAction*> fileItems_, editItems_, transferItems_, windowItems_, helpItems_;
};

} // namespace fdx
