/*
 * Maps each menu item that opens a work window to a factory that builds that window for a session,
 * and wires those items into the main window. install_work_windows gives every table entry a
 * command. Each time the command fires, it creates a fresh window and links the window's
 * end-of-program request to the main window's close, when the window declares that signal. It then
 * hands the window to the main window together with the menus to switch off. The remaining menu
 * commands are installed after these.
 */
#include "shell/work_windows.h"

#include "business/deposit/deposit_window.h"
#include "business/journal/journal_window.h"
#include "business/withdrawal/withdrawal_window.h"
#include "maintenance/update_window.h"
#include "maintenance/users_window.h"
#include "registry/account_window.h"
#include "registry/building_window.h"
#include "registry/community_window.h"
#include "registry/household_window.h"
#include "registry/receive_all_window.h"
#include "registry/unit_account_window.h"
#include "registry/unit_registration_window.h"
#include "rosters/roster_window.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/messages.h"
#include "ui/captions.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace shell {

const std::vector<WorkWindow>& work_windows() {
    // Built once on first use. No factory lambda captures anything, so the table holds no
    // per-session state.
    static const std::vector<WorkWindow> table = {
        {"MItemCSH_DWDJ", [](ui::Session& s) -> QWidget* { return new registry::UnitRegistrationWindow(s); }},
        {"MItemCSH_DWKH", [](ui::Session& s) -> QWidget* { return new registry::UnitAccountWindow(s); }},
        {"MItemCSH_JSSYXZXX", [](ui::Session& s) -> QWidget* { return new registry::ReceiveAllWindow(s); }},
        {"MItemCSH_XQXX", [](ui::Session& s) -> QWidget* { return new registry::CommunityWindow(s); }},
        {"MItemCSH_ZXX", [](ui::Session& s) -> QWidget* { return new registry::BuildingWindow(s); }},
        {"MItemCSH_HXX", [](ui::Session& s) -> QWidget* { return new registry::HouseholdWindow(s); }},
        {"MItemCSH_ZHXX", [](ui::Session& s) -> QWidget* { return new registry::AccountWindow(s); }},
        {"MItemYWCL_JCYWGL",
         [](ui::Session& s) -> QWidget* {
             auto* w = new business::DepositWindow(s);
             // The callback keeps a reference to the session, so the session has to outlive the
             // window.
             w->set_unavailable([&s] { s.prompter.inform(ui::caption::kInfo, msg::kNotYetAvailable); });
             return w;
         }},
        {"MItemYWCL_ZQYWGL",
         [](ui::Session& s) -> QWidget* {
             auto* w = business::make_withdrawal_window(s);
             w->set_unavailable([&s] { s.prompter.inform(ui::caption::kInfo, msg::kNotYetAvailable); });
             return w;
         }},
        {"MItemYWCL_JSYWLS", [](ui::Session& s) -> QWidget* { return new business::JournalWindow(s); }},
        {"MItemGDBB_JCQC", [](ui::Session& s) -> QWidget* { return new rosters::RosterWindow(s, rosters::deposit_roster()); },
         rosters::RosterWindow::disabled_menus()},
        {"MItemXTWH_QXSZ", [](ui::Session& s) -> QWidget* { return new maintenance::UsersWindow(s); },
         maintenance::UsersWindow::disabled_menus()},
        {"MItemXTWH_BBSJ", [](ui::Session& s) -> QWidget* { return new maintenance::UpdateWindow(s); }, {"MItemXTWH_BBSJ"}},
    };
    return table;
}

void install_work_windows(MainWindow& main, ui::Session& session) {
    // The command copies the factory and the menu list out of the table entry. It holds the main
    // window and the session by reference, so both must live for as long as the menu can fire.
    for (const WorkWindow& w : work_windows())
        main.set_command(w.menu_item, [&main, &session, open = w.open, menus = w.menus] {
            // A new window is built on every use of the item; nothing here reuses an open one.
            QWidget* window = open(session);
            // A window after whose work the program must start again (a new unit identity) asks
            // the main window to close; the state already says not to ask first.
            if (window->metaObject()->indexOfSignal("program_end_requested()") >= 0)
                QObject::connect(window, SIGNAL(program_end_requested()), &main, SLOT(close()), Qt::QueuedConnection);
            // An empty list lets the main window switch off the work menus. The update entry lists
            // only its own item, so only that item is off while its window is open.
            main.open_work_window(window, menus);
        });
    // The remaining commands are wired after the work windows.
    install_menu_commands(main, session);
}

}  // namespace shell
