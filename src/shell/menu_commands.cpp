#include "shell/menu_commands.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QMdiArea>

#include "base/app_state.h"
#include "maintenance/backup_engine.h"
#include "maintenance/migration.h"
#include "maintenance/restore_engine.h"
#include "shell/main_window.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "store/unit_identity.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace shell {
namespace {

void restore(MainWindow& main, ui::Session& s) {
    maintenance::StartUp start_up{prepare_tables, run_startup_sequence, [&main] {
                                      // No window may hold the tables while they are replaced.
                                      if (auto* mdi = main.findChild<QMdiArea*>("MDIClient")) mdi->closeAllSubWindows();
                                      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                  },
                                  msg::kWindowTitle};
    maintenance::restore_command(s, start_up);
    main.apply_title_and_menus();
    main.show_unit();
}

// 导入旧版数据: a table of an older installation (its folder is read) or a backup set's volume.
// No window may hold the tables, and no menu may start anything, while it runs.
void import_old(MainWindow& main, ui::Session& s) {
    if (!s.state.is_system_user) return;
    if (auto* mdi = main.findChild<QMdiArea*>("MDIClient")) mdi->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.menuBar()->setEnabled(false);
    maintenance::migrate_command(s, {prepare_tables, run_startup_sequence, {}, msg::kWindowTitle}, msg::kWindowTitle);
    main.menuBar()->setEnabled(true);
    main.apply_title_and_menus();
    main.show_unit();
}

}  // namespace

const std::vector<MenuCommand>& menu_commands() {
    static const std::vector<MenuCommand> table = {
        {"MItemXTWH_SJBF1", [](MainWindow&, ui::Session& s) { maintenance::backup_command(s, msg::kWindowTitle); }},
        {"MItemXTWH_SJHF1", restore},
        {"MItemXTWH_DRJBSJ", import_old},
    };
    return table;
}

void install_menu_commands(MainWindow& main, ui::Session& session) {
    for (const MenuCommand& c : menu_commands())
        main.set_command(c.menu_item, [&main, &session, run = c.run] { run(main, session); });
}

}  // namespace shell
