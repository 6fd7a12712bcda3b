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

    // Top items: Plik, Edycja, Połącz ze zgrzewarką, Transmisja danych, Opcje, Okno, Pomoc.
    QMenu* fileMenu() const { return file_; }
    QMenu* transferMenu() const { return transfer_; }
    QAction* top(int k) const { return top_.at(static_cast<std::size_t>(k)); }
    // Entries by their index in the screen text lists (separators included).
    QAction* file(int k) const { return fileItems_.at(static_cast<std::size_t>(k)); }
    QAction* edit(int k) const { return editItems_.at(static_cast<std::size_t>(k)); }
    QAction* transfer(int k) const { return transferItems_.at(static_cast<std::size_t>(k)); }
    QAction* window(int k) const { return windowItems_.at(static_cast<std::size_t>(k)); }
    QAction* help(int k) const { return helpItems_.at(static_cast<std::size_t>(k)); }

    // Entry indexes used by the window.
    enum FileItem {
        ClearScreen = 0,
        Open = 1,
        SaveAs = 2,
        GenerateProtocol = 4,
        ExportFull = 6,
        ExportSimple = 7,
        PrinterSetup = 9,
        Print = 10,
        Exit = 12
    };
    enum EditItem {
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
    enum TransferItem {
        ReportFull = 0,
        ReportSimple = 1,
        DownloadWelds = 2,
        EraseWelds = 3,
        RecoverWelds = 4,
        ServicePanel = 5
    };
    enum TopItem {
        TopFile = 0,
        TopEdit = 1,
        TopConnect = 2,
        TopTransfer = 3,
        TopOptions = 4,
        TopWindow = 5,
        TopHelp = 6
    };

  private:
    QMenu* file_;
    QMenu* edit_;
    QMenu* transfer_;
    QMenu* window_;
    QMenu* help_;
    std::vector<QAction*> top_;
    std::vector<QAction*> fileItems_, editItems_, transferItems_, windowItems_, helpItems_;
};

} // namespace fdx
