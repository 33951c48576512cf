#pragma once
// The flows of the users window (ask, check, act), shared with palvorctl. The administrator
// (SYSTEM) adds and deletes users and changes anybody's names and password; an ordinary user
// changes only the own row. Every refusal shows its message and changes nothing.
#include <string>

#include "maintenance/user_table.h"

namespace ui {
struct Session;
}

namespace maintenance {

// 增加新用户: asks the login name, refuses one any row has, asks the real name; both trimmed.
bool add_user(ui::Session& s);
// The same without asking (palvorctl).
bool add_user(ui::Session& s, const std::string& nameid, const std::string& name);

// 删除该用户: asks, then deletes the selected row. Nothing without a selected row.
bool delete_user(ui::Session& s, const UserRow* selected);

// 修改用户密码: the right check, the password dialog, the password's hash stored in the selected row.
bool change_password(ui::Session& s, const UserRow* selected);
// Stores a password and says so (the dialog's second half; palvorctl reads the password itself).
void store_password(ui::Session& s, const UserRow& row, const std::string& password);

// 修改真实姓名: the right check, the real name asked with the current one proposed, trimmed.
bool change_real_name(ui::Session& s, const UserRow* selected);
// Stores a real name; the own row's also becomes the operator name.
void store_real_name(ui::Session& s, const UserRow& row, const std::string& name);

// A row overtyped in the grid, stored when the cursor leaves it: names trimmed, a login name
// another row has refused.
bool store_overtyped_row(ui::Session& s, const UserRow& row);

}  // namespace maintenance
