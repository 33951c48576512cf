#pragma once
// Rows of the user table `passwd`. The table has no key, so a row is addressed by its rowid: a
// change or delete touches the chosen row only, never every row that shares its login name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace store {
class Database;
}

namespace maintenance {

inline constexpr const char* kAdministrator = "SYSTEM";

struct UserRow {
    std::int64_t rowid = 0;
    std::string nameid;  // login name
    std::string name;    // real name
};

// The users the users window lists: every row but the administrator's, in table order.
std::vector<UserRow> listed_users(store::Database& db);
// Every row, the administrator's included, in table order.
std::vector<UserRow> all_users(store::Database& db);
// The first row with exactly this login name (the one the login reads).
std::optional<UserRow> find_user(store::Database& db, const std::string& nameid);
// True when a row other than `except_rowid` has exactly this login name.
bool login_name_taken(store::Database& db, const std::string& nameid, std::int64_t except_rowid = 0);

// A new row with an empty password (digest 0).
void insert_user(store::Database& db, const std::string& nameid, const std::string& name);
void set_user_names(store::Database& db, std::int64_t rowid, const std::string& nameid, const std::string& name);
// Stores a password the way store::stored_password keeps it (a hash; the empty one as digest 0).
void set_user_password(store::Database& db, std::int64_t rowid, const std::string& password);
void delete_user_row(store::Database& db, std::int64_t rowid);

}  // namespace maintenance
