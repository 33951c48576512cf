/*
 * Wraps one SQLite connection, its prepared statements and its transactions. Database opens the
 * file, registers the GBK collation and turns every failure into a DbError through fail, which
 * pairs a sentence for the user with SQLite's message and the SQL as detail. Statement prepares
 * against a Database and reports its errors through that connection. Transaction begins an
 * immediate transaction, or a numbered savepoint when one is already open, and rolls back in its
 * destructor unless commit ran.
 */
#include "store/sqlite.h"

#include <sqlite3.h>
#include <strings.h>

#include <cstring>

#include <utility>

#include "base/format.h"
#include "base/gbk.h"
#include "store/messages.h"

namespace store {
namespace {

// The "GBK" collation, for queries only: it orders text by its GBK bytes (pinyin order).
int collate_gbk(void*, int la, const void* a, int lb, const void* b) {
    return gbk::compare(std::string_view(static_cast<const char*>(a), std::size_t(la)),
                        std::string_view(static_cast<const char*>(b), std::size_t(lb)));
}

// Text after "prefix" in SQLite's message ("no such table: x" gives "x"); empty when absent.
std::string after(const std::string& message, std::string_view prefix) {
    // rfind at position 0 only matches at the start, so this is a prefix test.
    return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : std::string();
}

// The sentence for the user; SQLite's own message and the SQL text are only for the detail.
std::string user_message(int extended_code, const std::string& message, const std::string& path) {
    // The two key-violation codes are tested first in their extended form, because masking below
    // would fold them into the general constraint message.
    switch (extended_code) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            return msg::kDbDuplicateKey;
    }
    // The low byte is the primary result code, so extended variants such as a busy snapshot land
    // in their family.
    switch (extended_code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return msg::kDbBusy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return msg::db_damaged(path);
        case SQLITE_CONSTRAINT:
            return msg::kDbConstraint;
        case SQLITE_FULL:
            return msg::kDbFull;
        case SQLITE_READONLY:
            return msg::kDbReadOnly;
        case SQLITE_IOERR:
            return msg::kDbIo;
        case SQLITE_CANTOPEN:
            return msg::db_cannot_open(path);
    }
    // Errors with no specific code fall back to matching SQLite's message text; anything unmatched
    // gets the general failure message.
    if (std::string t = after(message, "no such table: "); !t.empty()) return msg::no_table(t);
    if (std::string c = after(message, "no such column: "); !c.empty()) return msg::db_no_column(c);
    return msg::kDbFailed;
}

}  // namespace

Database::Database(const std::string& path, bool create) : path_(path) {
    // Without create, a missing file fails the open instead of making an empty database.
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 returns a handle even on most failures; it is null only when SQLite
        // could not allocate one. close() then frees that handle.
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        throw DbError(msg::db_cannot_open(path), msg);
    }
    // Waits up to two seconds for another connection's lock before a statement reports busy.
    sqlite3_busy_timeout(db_, 2000);
    // Extended codes are needed for the first switch in user_message to see the primary-key and
    // unique cases.
    sqlite3_extended_result_codes(db_, 1);
    // The collation must not throw through SQLite: a missing GBK converter fails the open instead.
    try {
        gbk::byte_length("中");
    } catch (...) {
        close();
        throw;
    }
    // Registered after the converter check above, so the comparison callback never hits a missing
    // converter.
    sqlite3_create_collation(db_, "GBK", SQLITE_UTF8, nullptr, collate_gbk);
    // Reading the schema here turns a damaged file into an error at open, not later.
    exec("PRAGMA foreign_keys=OFF; SELECT count(*) FROM sqlite_master;");
}

Database::~Database() { close(); }

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)), savepoints_(other.savepoints_) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        savepoints_ = other.savepoints_;
    }
    return *this;
}

void Database::close() {
    // sqlite3_close_v2 defers the real close until every statement of the connection is finalised.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::fail(const std::string& what) const {
    std::string message = db_ ? sqlite3_errmsg(db_) : "database not open";
    // Code 0 when not open matches no case in user_message, so the general message is used.
    int code = db_ ? sqlite3_errcode(db_) : 0;
    throw DbError(user_message(code, message, path_), what.empty() ? message : message + "\n" + what);
}

void Database::exec(std::string_view sql) {
    std::string text(sql);
    char* err = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The message is read again from the connection in fail, so this copy is only freed.
        sqlite3_free(err);
        fail(text);
    }
}

Statement Database::prepare(std::string_view sql) { return Statement(*this, sql); }

std::int64_t Database::scalar_int(std::string_view sql) {
    Statement st(*this, sql);
    // No row gives 0, and a null value also reads as 0 through integer().
    return st.step() ? st.integer(0) : 0;
}

double Database::scalar_double(std::string_view sql) {
    Statement st(*this, sql);
    return st.step() ? st.real(0) : 0.0;
}

// Autocommit off means a BEGIN or SAVEPOINT is open on this connection.
bool Database::in_transaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

// Pre-increment, so the first name ends in 1 and a name is never reused after a move.
std::string Database::next_savepoint_name() { return "palvor_tx_" + std::to_string(++savepoints_); }

std::int64_t Database::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }

bool Database::table_exists(const std::string& table, const std::string& schema) {
    Statement st(*this, "SELECT 1 FROM " + quote_identifier(schema) +
                            ".sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE");
    st.bind(1, table);
    return st.step();
}

std::vector<Database::ColumnInfo> Database::columns(const std::string& table, const std::string& schema) {
    std::vector<ColumnInfo> out;
    Statement st(*this, "SELECT name, type, dflt_value, pk FROM " + quote_identifier(schema) +
                            ".pragma_table_info(?1)");
    st.bind(1, table);
    while (st.step()) out.push_back({st.text(0), st.text(1), st.text(2), int(st.integer(3))});
    return out;
}

Statement::Statement(Database& db, std::string_view sql) : db_(&db) {
    // Only the first statement of the text is compiled; any further text is ignored.
    if (sqlite3_prepare_v2(db.handle(), sql.data(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        db.fail(std::string(sql));
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_->fail("bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) db_->fail("bind");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may die right after
// binding.
Statement& Statement::bind(int index, std::string_view value) {
    if (sqlite3_bind_text(stmt_, index, value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_->fail("bind");
    return *this;
}

Statement& Statement::bind_null(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_->fail("bind");
    return *this;
}

int Statement::param_index(const char* name) const {
    // The name must include its prefix character, as written in the SQL; 0 means no such
    // parameter.
    int i = sqlite3_bind_parameter_index(stmt_, name);
    if (i == 0) throw DbError(msg::kDbFailed, std::string("unknown parameter ") + name);
    return i;
}

Statement& Statement::bind(const char* name, std::string_view value) { return bind(param_index(name), value); }
Statement& Statement::bind(const char* name, std::int64_t value) { return bind(param_index(name), value); }
Statement& Statement::bind(const char* name, double value) { return bind(param_index(name), value); }

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail never returns, so reaching this line ends in a DbError.
    db_->fail(sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "");
}

void Statement::run() {
    // Steps until done and discards any rows.
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // Clearing the bindings sets every parameter to NULL, so a reused statement carries no values
    // over from the last row.
    sqlite3_clear_bindings(stmt_);
}

int Statement::column_count() const { return sqlite3_column_count(stmt_); }

std::string Statement::column_name(int index) const {
    const char* n = sqlite3_column_name(stmt_, index);
    return n ? n : "";
}

int Statement::column_index(std::string_view name) const {
    int n = column_count();
    for (int i = 0; i < n; ++i) {
        const char* c = sqlite3_column_name(stmt_, i);
        // The length check comes first, so "id" does not match a column named "idx".
        if (c && name.size() == std::strlen(c) && strncasecmp(c, name.data(), name.size()) == 0) return i;
    }
    return -1;
}

int Statement::require(std::string_view name) const {
    int i = column_index(name);
    if (i < 0) throw DbError(msg::db_no_column(std::string(name)), sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "");
    return i;
}

bool Statement::is_null(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

std::int64_t Statement::integer(int index) const {
    if (sqlite3_column_type(stmt_, index) == SQLITE_FLOAT) {
        // A real value is truncated toward zero: 2.9 reads as 2.
        return static_cast<std::int64_t>(sqlite3_column_double(stmt_, index));
    }
    return sqlite3_column_int64(stmt_, index);  // null and non-numeric text read as 0
}

double Statement::real(int index) const { return sqlite3_column_double(stmt_, index); }

std::string Statement::text(int index) const {
    if (sqlite3_column_type(stmt_, index) == SQLITE_FLOAT) {
        // Numbers read as text use the general format, not SQLite's own "%!.15g".
        return palvor::format_general(sqlite3_column_double(stmt_, index));
    }
    const unsigned char* t = sqlite3_column_text(stmt_, index);
    // The byte count comes after sqlite3_column_text, so the length matches the text form and
    // embedded NULs are kept.
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(stmt_, index))) : std::string();
}

Transaction::Transaction(Database& db) : db_(db) {
    if (!db_.in_transaction()) {
        // IMMEDIATE takes the write lock at the start, so contention shows up here instead of
        // halfway through the work.
        db_.exec("BEGIN IMMEDIATE");
        return;
    }
    savepoint_ = db_.next_savepoint_name();
    db_.exec("SAVEPOINT " + savepoint_);
}

Transaction::~Transaction() {
    if (done_) return;
    // Errors are ignored here: SQLite may already have rolled the whole transaction back.
    std::string sql = savepoint_.empty() ? std::string("ROLLBACK")
                                         : "ROLLBACK TO " + savepoint_ + "; RELEASE " + savepoint_;
    char* err = nullptr;
    sqlite3_exec(db_.handle(), sql.c_str(), nullptr, nullptr, &err);
    sqlite3_free(err);
}

void Transaction::commit() {
    // When the commit fails, exec throws before done_ is set, so the destructor still rolls back.
    db_.exec(savepoint_.empty() ? std::string("COMMIT") : "RELEASE " + savepoint_);
    done_ = true;
}

std::string quote_identifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // Doubles each embedded quote: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace store
