/*
 * Fills the menu once, at construction: a local lambda makes each item, ties it to its command and
 * shares any action that has a shortcut with the console window.
 */
#include "shell/console_menu.h"

namespace vq {

ConsoleMenu::ConsoleMenu(QWidget* shortcutOwner, const Commands& commands) {
    auto item = [&](const QString& caption, const std::function<void()>& command, QKeySequence shortcut = {}) {
        QAction* action = addAction(caption);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        // Some desktops hide shortcuts in context menus; this menu is the
        // only place that tells the player about them.
        action->setShortcutVisibleInContextMenu(true);
        // The command is captured by copy, so it still works after the caller's Commands is gone.
        QObject::connect(action, &QAction::triggered, action, [command] { command(); });
        // ConsoleWindow::shortcutKey searches the window's own actions, so it finds a shortcut
        // only if added here.
        if (!shortcut.isEmpty()) shortcutOwner->addAction(action);
        return action;
    };
    setDefaultAction(item("About...", commands.about, Qt::Key_F1));
    addSeparator();
    item("View 'Readme.txt'", commands.readme, Qt::Key_F2);
    item("View 'Whatsnew.txt'", commands.whatsnew, Qt::Key_F3);
    addSeparator();
    item("Open 'Manual.exe'", commands.manual, Qt::Key_F4);
    addSeparator();
    item("Reset Hiscores", commands.resetHiscores);
    addSeparator();
    item("Keys settings", commands.keys);
    addSeparator();
    item("E&xit", commands.exit, Qt::Key_Escape);
}

}  // namespace vq
