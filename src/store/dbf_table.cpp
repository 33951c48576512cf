/*
 * Loads a dBase file into a temporary SQLite table and writes it back. The constructor reads the
 * file with DbfReader and builds CREATE and INSERT text from its fields. It then inserts every
 * live record through one prepared statement inside a savepoint, so a failure partway rolls the
 * load back. save_as reads the table back with dbf_select_list, which pairs each column with its
 * typeof(), and append_query_rows uses that type name to choose the DbfWriter setter.
 */
#include "store/dbf_table.h"

#include <filesystem>

#include "store/dbf_reader.h"
#include "store/dbf_values.h"
#include "store/dbf_writer.h"
#include "base/errors.h"
#include "store/messages.h"

namespace store {
namespace {

const char* column_type(const DbfField& f) {
    switch (f.type) {
        case DbfType::Numeric:
            return f.decimals == 0 ? "INTEGER" : "REAL";
        case DbfType::Float:
            return "REAL";
        case DbfType::Logical:
            return "INTEGER";
        default:
            return "TEXT";
    }
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Loading runs inside the caller's transaction when there is one, else in its own.
class Savepoint {
public:
    // SAVEPOINT starts a transaction when none is open and nests inside the caller's otherwise.
    explicit Savepoint(Database& db) : db_(db) { db_.exec("SAVEPOINT dbf_load"); }
    // Without release(), this undoes everything since the savepoint and then removes it. Errors
    // are swallowed because the destructor may run while an exception is already unwinding.
    ~Savepoint() {
        if (done_) return;
        try {
            db_.exec("ROLLBACK TO dbf_load; RELEASE dbf_load");
        } catch (...) {
        }
    }
    void release() {
        // done_ is set only after RELEASE succeeds, so a failed release still rolls back in the
        // destructor.
        db_.exec("RELEASE dbf_load");
        done_ = true;
    }

private:
    Database& db_;
    bool done_ = false;
};

void bind_value(Statement& st, int param, const DbfRow& row, int i, const DbfField& f) {
    if (f.is_opaque()) {  // kept as its bytes, so that save() writes it back unchanged
        st.bind(param, row.raw(i));
        return;
    }
    switch (f.type) {
        case DbfType::Character:
            st.bind(param, row.text(i));
            return;
        case DbfType::Date:
            st.bind(param, row.date(i));
            return;
        case DbfType::Logical:
            // Both blank and '?' bind NULL, matching the cases parse_logical reads as blank.
            if (row.is_blank(i) || row.raw(i) == "?")
                st.bind_null(param);
            else
                st.bind(param, std::int64_t(row.boolean(i) ? 1 : 0));
            return;
        case DbfType::Numeric:
        case DbfType::Float: {
            std::int64_t n = 0;
            // Whole numbers are bound as integers and others as doubles, so "  42" stays exactly
            // 42 while "3.75" binds a real; a blank binds NULL.
            auto parsed = dbf_value::parse_integer(row.raw(i), n);
            if (parsed == dbf_value::Parsed::Blank)
                st.bind_null(param);
            else if (parsed == dbf_value::Parsed::Value)
                st.bind(param, n);
            else
                st.bind(param, row.real(i));
            return;
        }
    }
}

}  // namespace

DbfTable::DbfTable(Database& db, std::string path, std::string name) : db_(db), path_(std::move(path)) {
    DbfReader in(path_);
    fields_ = in.fields();
    // The default name is the file stem lowered in ASCII; for example, a path ending in "Sb.DBF"
    // gives "sb".
    name_ = lower(name.empty() ? std::filesystem::path(path_).stem().string() : name);
    if (db_.table_exists(name_, "main")) throw palvor::Error(msg::dbf_table_name_taken(name_));

    std::string create = "CREATE TEMP TABLE " + quote_identifier(name_) + " (";
    std::string insert = "INSERT INTO " + table() + " VALUES (";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        create += (i ? ", " : "") + quote_identifier(lower(fields_[i].name)) + " " + column_type(fields_[i]);
        // Parameters are numbered ?1, ?2, and so on in field order, matching the positions
        // bind_value receives.
        insert += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    create += ")";
    insert += ")";

    Savepoint sp(db_);
    // An earlier temporary table of this name is dropped inside the savepoint, so a failed load
    // brings it back.
    db_.exec("DROP TABLE IF EXISTS " + table());
    db_.exec(create);
    Statement st = db_.prepare(insert);
    // The reader's iterator yields only records not marked deleted.
    for (DbfRow row : in) {
        for (int i = 0; i < int(fields_.size()); ++i) bind_value(st, i + 1, row, i, fields_[std::size_t(i)]);
        st.run();
        // reset lets the single prepared INSERT be reused for the next row.
        st.reset();
        ++loaded_rows_;
    }
    sp.release();
}

DbfTable::~DbfTable() {
    try {
        // is_open guards against a closed connection, and errors are swallowed since destructors
        // must not throw.
        if (db_.is_open()) db_.exec("DROP TABLE IF EXISTS " + table());
    } catch (...) {
    }
}

std::string DbfTable::table() const { return "temp." + quote_identifier(name_); }

void DbfTable::save_as(const std::string& path) {
    std::vector<std::string> columns;
    for (const DbfField& f : fields_) columns.push_back(lower(f.name));
    // Ordering by rowid writes rows in insertion order, which is file order for rows loaded by the
    // constructor.
    Statement st = db_.prepare("SELECT " + dbf_select_list(columns) + " FROM " + table() + " ORDER BY rowid");
    DbfWriter out(path, fields_);
    append_query_rows(st, out);
    out.close();
}

// Each column is quoted once and used twice, as the value and inside typeof(), so result column 2i
// holds the value and 2i + 1 its type name.
std::string dbf_select_list(const std::vector<std::string>& columns) {
    std::string list;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string c = quote_identifier(columns[i]);
        list += (i ? ", " : "") + c + ", typeof(" + c + ")";
    }
    return list;
}

// Reads the columns in pairs: "null" leaves the field blank, "integer" and "real" set numbers, and
// every other type, text included, is set from its text.
void append_query_rows(Statement& query, DbfWriter& out) {
    int n = int(out.fields().size());
    while (query.step()) {
        for (int i = 0; i < n; ++i) {
            std::string type = query.text(2 * i + 1);
            if (type == "null")
                out.set_blank(i);
            else if (type == "integer")
                out.set(i, query.integer(2 * i));
            else if (type == "real")
                out.set(i, query.real(2 * i));
            else
                out.set(i, query.text(2 * i));
        }
        out.append();
    }
}

}  // namespace store
