#pragma once
// The menu items that open work windows, and what each one opens.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace ui {
struct Session;
}

namespace shell {

class MainWindow;

struct WorkWindow {
    QString menu_item;  // e.g. "MItemCSH_XQXX"
    std::function<QWidget*(ui::Session&)> open;
    QStringList menus = {};  // the menus it switches off while open; empty: the work menus
};

const std::vector<WorkWindow>& work_windows();
// Wires every item of the table to open its window in `main`.
void install_work_windows(MainWindow& main, ui::Session& session);

}  // namespace shell
