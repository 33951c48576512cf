/*
 * Runs the user-maintenance actions through the session's prompter and the user-table helpers.
 * Each interactive action asks its questions and then hands over to a non-asking half (`add_user`
 * with names, `store_password`, `store_real_name`), which can also be called directly. Every
 * refusal shows its message and returns false before anything is written. Login names are trimmed
 * before the duplicate check, so " bob " and "bob" collide.
 */
#include "maintenance/user_flows.h"

#include "base/app_state.h"
#include "base/text_helpers.h"
#include "maintenance/messages.h"
#include "ui/captions.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace maintenance {
namespace {

constexpr int kAnyText = 2;

// `store_overtyped_row` passes its own rowid here so that its own login name is not counted
// against it.
bool refuse_taken(ui::Session& s, const std::string& nameid, std::int64_t except_rowid = 0) {
    if (!login_name_taken(s.db, nameid, except_rowid)) return false;
    s.prompter.inform(ui::caption::kHint, msg::kUserListed);
    return true;
}

// An ordinary user may change only the own row.
bool may_change(ui::Session& s, const UserRow& row, const char* suffix) {
    // The system user passes for any row; another user passes only for the row with the own login
    // name.
    if (s.state.is_system_user || row.nameid == s.state.login_nameid) return true;
    s.prompter.inform(ui::caption::kWarning, msg::kNoRightPrefix + row.nameid + suffix, ui::Icon::Error);
    return false;
}

}  // namespace

bool add_user(ui::Session& s) {
    std::string nameid;
    if (!s.prompter.input_text(msg::kLoginNameCaption, msg::kLoginNamePrompt, nameid, kAnyText)) return false;
    nameid = palvor::trim(nameid);
    // Checked before the real name is asked, so a taken login name wastes no second question.
    if (refuse_taken(s, nameid)) return false;
    std::string name;
    if (!s.prompter.input_text(msg::kRealNameCaption, msg::kRealNamePrompt, name, kAnyText)) return false;
    return add_user(s, nameid, name);
}

bool add_user(ui::Session& s, const std::string& nameid, const std::string& name) {
    const std::string id = palvor::trim(nameid);
    // Checked again because this half is also called without the asking one.
    if (refuse_taken(s, id)) return false;
    insert_user(s.db, id, palvor::trim(name));
    return true;
}

bool delete_user(ui::Session& s, const UserRow* selected) {
    if (!selected) return false;
    if (!s.prompter.ask(msg::kCaptionQuestion, msg::kConfirmDeleteUser)) return false;
    delete_user_row(s.db, selected->rowid);
    return true;
}

bool change_password(ui::Session& s, const UserRow* selected) {
    if (!selected || !may_change(s, *selected, msg::kNoRightPasswordSuffix)) return false;
    std::string password;
    if (!s.prompter.input_password(password)) return false;
    store_password(s, *selected, password);
    return true;
}

void store_password(ui::Session& s, const UserRow& row, const std::string& password) {
    set_user_password(s.db, row.rowid, password);
    s.prompter.inform(msg::kCaptionMessage, row.nameid + msg::kPasswordChangedSuffix);
}

bool change_real_name(ui::Session& s, const UserRow* selected) {
    if (!selected || !may_change(s, *selected, msg::kNoRightNameSuffix)) return false;
    // The current real name is proposed in the dialog.
    std::string name = selected->name;
    if (!s.prompter.input_text(msg::kRealNameCaption, msg::kRealNamePrompt, name, kAnyText)) return false;
    store_real_name(s, *selected, palvor::trim(name));
    return true;
}

void store_real_name(ui::Session& s, const UserRow& row, const std::string& name) {
    set_user_names(s.db, row.rowid, row.nameid, name);
    // Keeps the session's operator name in step when the own row changes.
    if (row.nameid == s.state.login_nameid) s.state.login_name = name;
}

bool store_overtyped_row(ui::Session& s, const UserRow& row) {
    const std::string nameid = palvor::trim(row.nameid);
    // The trimmed name is the one checked and stored, so a name differing only in spaces is still
    // refused.
    if (refuse_taken(s, nameid, row.rowid)) return false;
    set_user_names(s.db, row.rowid, nameid, palvor::trim(row.name));
    return true;
}

}  // namespace maintenance
