// palvorctl verbs of the users: the same flows as the users window, run as the administrator,
// who may also set SYSTEM's own password here (the window never lists SYSTEM).
#include <QString>
#include <iostream>

#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "base/errors.h"
#include "base/text_helpers.h"
#include "maintenance/user_flows.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/progress.h"
#include "ui/session.h"

namespace ctl {
namespace {

constexpr std::size_t kPasswordLength = 15;  // as the password dialog allows

// A missing user raises palvor::Error rather than UsageError.
maintenance::UserRow existing_user(ui::Session& s, const std::string& nameid) {
    auto row = maintenance::find_user(s.db, nameid);
    if (!row) throw palvor::Error(msg::no_such_user(nameid));
    return *row;
}

// The new password twice from standard input, one line each.
bool read_password(ui::Prompter& prompter, std::string& password) {
    std::string first, second;
    // Exactly two lines are read, and a missing line is a usage error.
    if (!std::getline(std::cin, first) || !std::getline(std::cin, second)) throw UsageError(msg::kPasswordTwice);
    // A trailing '\r' is dropped, so input with CRLF line endings compares equal and is not stored
    // with the carriage return.
    for (std::string* p : {&first, &second})
        if (!p->empty() && p->back() == '\r') p->pop_back();
    if (first != second) {
        prompter.warn(ui::caption::kWarning, ui::msg::kPasswordMismatch);
        return false;
    }
    // The length is counted in QString (UTF-16) units, not bytes. Fifteen CJK characters pass even
    // though they take 45 bytes in UTF-8.
    if (QString::fromStdString(first).size() > qsizetype(kPasswordLength)) throw UsageError(msg::kPasswordTooLong);
    password = first;
    return true;
}

bool user(Context& ctx, std::vector<std::string>& args) {
    // The first argument selects the subcommand. The argument count of each subcommand is checked
    // before the data is opened.
    if (args.empty()) throw UsageError(msg::kUserNeeds);
    const std::string sub = args[0];
    args.erase(args.begin());
    auto needs = [&](std::size_t least, std::size_t most) {
        if (args.size() < least || args.size() > most) throw UsageError(msg::kUserNeeds);
    };
    if (sub == "list") needs(0, 0);
    else if (sub == "add") needs(1, 2);
    else if (sub == "name") needs(2, 2);
    else if (sub == "passwd" || sub == "delete") needs(1, 1);
    else throw UsageError(msg::kUserNeeds);

    if (!ctx.open_ready()) return false;
    // The flows run as kAdministrator with system rights, whoever invokes the command.
    ctx.state.login_nameid = maintenance::kAdministrator;
    ctx.state.is_system_user = true;
    ui::NoProgress progress;
    ui::Session s{ctx.state, ctx.db, *ctx.prompter, progress};

    if (sub == "list") {
        for (const auto& u : maintenance::all_users(ctx.db)) std::cout << u.nameid << '\t' << u.name << '\n';
        return true;
    }
    // The real name is optional and passed empty when absent.
    if (sub == "add") return maintenance::add_user(s, args[0], args.size() > 1 ? args[1] : "");
    // Every remaining subcommand needs an existing user, and this lookup throws when there is
    // none.
    const maintenance::UserRow row = existing_user(s, args[0]);
    if (sub == "name") {
        // The real name is stored trimmed.
        maintenance::store_real_name(s, row, palvor::trim(args[1]));
        return true;
    }
    if (sub == "passwd") {
        std::string password;
        if (!read_password(*ctx.prompter, password)) return false;
        maintenance::store_password(s, row, password);
        return true;
    }
    // Without SYSTEM nobody could manage the users any more.
    if (row.nameid == maintenance::kAdministrator) throw palvor::Error(msg::kAdministratorStays);
    return maintenance::delete_user(s, &row);
}

}  // namespace

std::vector<Verb> users_verbs() {
    return {
        {"user", "user list|add 用户名 [真实姓名]|name 用户名 真实姓名|passwd 用户名|delete 用户名 [--yes]",
         "用户管理（passwd 从标准输入读两次新密码）", user},
    };
}

}  // namespace ctl
