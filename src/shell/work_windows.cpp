#include "shell/work_windows.h"

#include "business/deposit_window.h"
#include "business/journal_window.h"
#include "maintenance/users_window.h"
#include "registry/account_window.h"
#include "registry/building_window.h"
#include "registry/community_window.h"
#include "registry/household_window.h"
#include "shell/main_window.h"
#include "shell/messages.h"
#include "ui/captions.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace shell {

const std::vector<WorkWindow>& work_windows() {
    static const std::vector<WorkWindow> table = {
        {"MItemCSH_XQXX", [](ui::Session& s) -> QWidget* { return new registry::CommunityWindow(s); }},
        {"MItemCSH_ZXX", [](ui::Session& s) -> QWidget* { return new registry::BuildingWindow(s); }},
        {"MItemCSH_HXX", [](ui::Session& s) -> QWidget* { return new registry::HouseholdWindow(s); }},
        {"MItemCSH_ZHXX", [](ui::Session& s) -> QWidget* { return new registry::AccountWindow(s); }},
        {"MItemYWCL_JCYWGL",
         [](ui::Session& s) -> QWidget* {
             auto* w = new business::DepositWindow(s);
             w->set_unavailable([&s] { s.prompter.inform(ui::caption::kInfo, msg::kNotYetAvailable); });
             return w;
         }},
        {"MItemYWCL_JSYWLS", [](ui::Session& s) -> QWidget* { return new business::JournalWindow(s); }},
        {"MItemXTWH_QXSZ", [](ui::Session& s) -> QWidget* { return new maintenance::UsersWindow(s); },
         maintenance::UsersWindow::disabled_menus()},
    };
    return table;
}

void install_work_windows(MainWindow& main, ui::Session& session) {
    for (const WorkWindow& w : work_windows())
        main.set_command(w.menu_item, [&main, &session, open = w.open, menus = w.menus] { main.open_work_window(open(session), menus); });
}

}  // namespace shell
