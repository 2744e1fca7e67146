#pragma once
// The console window's context menu: about box, documents, manual, high
// score reset, keys dialog and exit. Its shortcuts belong to the console
// window alone, so they do nothing while another window has the keyboard.

#include <QMenu>
#include <functional>

namespace vq {

class ConsoleMenu : public QMenu {
public:
    struct Commands {
        std::function<void()> about, readme, whatsnew, manual, resetHiscores, keys, exit;
    };

    // Adds the items' shortcuts to `shortcutOwner`, the console window.
    ConsoleMenu(QWidget* shortcutOwner, const Commands& commands);
};

}  // namespace vq
