/*
 * Reads and writes rows of the passwd table through prepared statements with bound parameters, and
 * addresses every change and delete by rowid. The three readers share read_rows, which copies each
 * result row into a UserRow in the order the query returns it. Each writer prepares, binds and
 * runs one statement and returns nothing.
 */
#include "maintenance/user_table.h"

#include "store/passwd.h"
#include "store/sqlite.h"

namespace maintenance {
namespace {

// Expects the columns in the order rowid, nameid, name. An empty result gives an empty vector.
std::vector<UserRow> read_rows(store::Statement& st) {
    std::vector<UserRow> rows;
    while (st.step()) rows.push_back({st.integer(0), st.text(1), st.text(2)});
    return rows;
}

}  // namespace

std::vector<UserRow> listed_users(store::Database& db) {
    // IS NOT, unlike <>, also keeps rows whose nameid is NULL, which a plain inequality would
    // drop.
    auto st = db.prepare("SELECT rowid, nameid, name FROM passwd WHERE nameid IS NOT ?1 ORDER BY rowid");
    st.bind(1, kAdministrator);
    return read_rows(st);
}

std::vector<UserRow> all_users(store::Database& db) {
    auto st = db.prepare("SELECT rowid, nameid, name FROM passwd ORDER BY rowid");
    return read_rows(st);
}

std::optional<UserRow> find_user(store::Database& db, const std::string& nameid) {
    // With several rows sharing a login name, ORDER BY rowid with LIMIT 1 returns the one with the
    // lowest rowid.
    auto st = db.prepare("SELECT rowid, nameid, name FROM passwd WHERE nameid = ?1 ORDER BY rowid LIMIT 1");
    st.bind(1, nameid);
    auto rows = read_rows(st);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// except_rowid lets an edited row keep its own login name without a clash. With the default 0, no
// row with a positive rowid is excluded.
bool login_name_taken(store::Database& db, const std::string& nameid, std::int64_t except_rowid) {
    auto st = db.prepare("SELECT 1 FROM passwd WHERE nameid = ?1 AND rowid <> ?2 LIMIT 1");
    st.bind(1, nameid);
    st.bind(2, except_rowid);
    // The query selects only a constant, so a first step that yields a row already means the name
    // is taken.
    return st.step();
}

void insert_user(store::Database& db, const std::string& nameid, const std::string& name) {
    // passwd_hash is not listed, so it takes the column's default.
    auto st = db.prepare("INSERT INTO passwd (nameid, passwd, name) VALUES (?1, 0, ?2)");
    st.bind(1, nameid);
    st.bind(2, name);
    st.run();
}

void set_user_names(store::Database& db, std::int64_t rowid, const std::string& nameid, const std::string& name) {
    auto st = db.prepare("UPDATE passwd SET nameid = ?1, name = ?2 WHERE rowid = ?3");
    st.bind(1, nameid);
    st.bind(2, name);
    st.bind(3, rowid);
    st.run();
}

void set_user_password(store::Database& db, std::int64_t rowid, const std::string& password) {
    // Both stored columns come from one stored_password result and are written by a single UPDATE.
    const store::StoredPassword stored = store::stored_password(password);
    auto st = db.prepare("UPDATE passwd SET passwd = ?1, passwd_hash = ?2 WHERE rowid = ?3");
    st.bind(1, stored.digest);
    st.bind(2, stored.hash);
    st.bind(3, rowid);
    st.run();
}

void delete_user_row(store::Database& db, std::int64_t rowid) {
    auto st = db.prepare("DELETE FROM passwd WHERE rowid = ?1");
    st.bind(1, rowid);
    st.run();
}

}  // namespace maintenance
