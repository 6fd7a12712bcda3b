/*
 * Builds the menu bar's seven top items and fills five of them with drop-down entries taken from
 * the screen text lists, keeping each menu's actions in a vector whose index matches the list
 * index named by the header's enums. fill creates the entries in list order, and translate and
 * applyLanguage later rewrite their texts by that same index. The constructor ends by applying
 * language 0.
 */
#include "ui/shell/mainmenu.h"

#include "core/app/apptexts.h"

#include <QMenu>
#include <QMenuBar>

namespace fdx {
namespace {
// Separator entries are recognised by "-" in the Polish list; every entry, separator or not, is
// pushed so that position k of the vector stays position k of the list.
template <std::size_t N> std::vector<QAction*> fill(QMenu* menu, const ScreenList<N>& list) {
    std::vector<QAction*> actions;
    for (std::size_t k = 0; k < N; ++k) {
        if (QString(list.pl[k]) == QLatin1String("-"))
            actions.push_back(menu->addSeparator());
        else
            actions.push_back(menu->addAction(QString::fromUtf8(list.pl[k])));
    }
    return actions;
}

template <std::size_t N>
void translate(const std::vector<QAction*>& actions, const ScreenList<N>& list, int language) {
    // Relies on actions holding at least N entries, as fill made them; separators keep no text.
    for (std::size_t k = 0; k < N; ++k)
        if (!actions[k]->isSeparator()) actions[k]->setText(list.item(language, k));
}
} // namespace

// Push order fixes top_ as File, Edit, a plain Connect action, Transfer, a plain Options action,
// Window, Help, which is the Top enum's 0 to 6 and the order of MainMenuTop's texts.
MainMenu::MainMenu(QMenuBar* bar) : QObject(bar) {
    file_ = bar->addMenu(QString());
    edit_ = bar->addMenu(QString());
    top_.push_back(file_->menuAction());
    top_.push_back(edit_->menuAction());
    top_.push_back(bar->addAction(QString()));
    transfer_ = bar->addMenu(QString());
    top_.push_back(transfer_->menuAction());
    top_.push_back(bar->addAction(QString()));
    window_ = bar->addMenu(QString());
    help_ = bar->addMenu(QString());
    top_.push_back(window_->menuAction());
    top_.push_back(help_->menuAction());

    fileItems_ = fill(file_, txt::MainMenuFile);
    editItems_ = fill(edit_, txt::MainMenuEdit);
    transferItems_ = fill(transfer_, txt::MainMenuTransfer);
    windowItems_ = fill(window_, txt::MainMenuWindow);
    helpItems_ = fill(help_, txt::MainMenuHelp);
    // A window-wide shortcut context lets Select All fire wherever focus is in the main window.
    item(Edit::SelectAll)->setShortcut(QKeySequence::SelectAll);
    item(Edit::SelectAll)->setShortcutContext(Qt::WindowShortcut);
    applyLanguage(0);
}

void MainMenu::addFileEntries(const std::vector<QAction*>& actions) {
    // Inserts before the entry at Exit − 1 (13 − 1 = 12), so each call puts its actions and then
    // one new separator above that entry.
    QAction* before = fileItems_.at(static_cast<std::size_t>(File::Exit) - 1);
    for (QAction* action : actions)
        file_->insertAction(before, action);
    file_->insertSeparator(before);
}

void MainMenu::applyLanguage(int language) {
    for (std::size_t k = 0; k < top_.size(); ++k)
        top_[k]->setText(txt::MainMenuTop.item(language, k));
    translate(fileItems_, txt::MainMenuFile, language);
    translate(editItems_, txt::MainMenuEdit, language);
    translate(transferItems_, txt::MainMenuTransfer, language);
    translate(windowItems_, txt::MainMenuWindow, language);
    translate(helpItems_, txt::MainMenuHelp, language);
}

} // namespace fdx
