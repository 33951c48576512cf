#pragma once
// The menu items that run a command instead of opening a work window, and what each runs.
#include <QString>
#include <functional>
#include <vector>

namespace ui {
struct Session;
}

namespace shell {

class MainWindow;

struct MenuCommand {
    QString menu_item;  // e.g. "MItemXTWH_SJBF1"
    std::function<void(MainWindow&, ui::Session&)> run;
};

const std::vector<MenuCommand>& menu_commands();
// Wires every item of the table to its command in `main`.
void install_menu_commands(MainWindow& main, ui::Session& session);

}  // namespace shell
