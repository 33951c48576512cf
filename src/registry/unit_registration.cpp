/*
 * Reads and writes the unit's single-row tables jbxx_dwdjk (registration) and jbxx_dwxxk (account
 * opening) as UnitRecord maps from column name to text; the table catalogue decides the keys, so
 * every non-internal column is present. save_unit_registration checks the record, then in one
 * transaction writes the registration row and copies the number, name and institution into the
 * account row. The other helpers serve the registration window: composing and matching unit-nature
 * items, filtering keys typed into the date field, and listing the choice items.
 */
#include "registry/unit_registration.h"

#include "base/text_helpers.h"
#include "registry/unit_messages.h"
#include "store/catalogue.h"
#include "store/code_tables.h"
#include "store/sqlite.h"

namespace registry {
namespace {

UnitRecord read_first(store::Database& db, const char* table, bool& found) {
    UnitRecord r;
    // Only the row with the lowest rowid is read; the catalogue, not the query result, decides
    // which keys the record gets.
    auto st = db.prepare(std::string("SELECT * FROM ") + table + " ORDER BY rowid LIMIT 1");
    found = st.step();
    for (const store::Column& c : store::table(table).columns) {
        if (c.internal()) continue;
        const int i = found ? st.column_index(c.name) : -1;
        // A column missing from the result, or a table with no row, gives "0" for Bool columns and
        // "" otherwise, the same defaults as blank_unit_registration.
        r[c.name] = i >= 0 ? st.text(i) : (c.type == store::ColumnType::Bool ? "0" : "");
    }
    return r;
}

}  // namespace

std::optional<UnitRecord> load_unit_registration(store::Database& db) {
    bool found = false;
    UnitRecord r = read_first(db, "jbxx_dwdjk", found);
    if (!found) return std::nullopt;
    return r;
}

UnitRecord load_unit_account(store::Database& db) {
    bool found = false;
    // found is not used here, so an empty jbxx_dwxxk gives a record of defaults rather than no
    // record.
    return read_first(db, "jbxx_dwxxk", found);
}

UnitRecord blank_unit_registration() {
    UnitRecord r;
    for (const store::Column& c : store::table("jbxx_dwdjk").columns)
        if (!c.internal()) r[c.name] = c.type == store::ColumnType::Bool ? "0" : "";
    return r;
}

std::optional<UnitRefusal> save_unit_registration(store::Database& db, const UnitRecord& record) {
    auto value = [&](const char* column) {
        auto it = record.find(column);
        return it == record.end() ? std::string() : it->second;
    };
    // The number is checked before the name, so a record lacking both is refused for the number; a
    // key absent from the map counts as empty.
    if (value("dwdjh").empty()) return UnitRefusal{UnitRefusal::Number, msg::kDwdjhEmpty};
    if (value("dwmc").empty()) return UnitRefusal{UnitRefusal::Name, msg::kDwmcEmpty};

    store::Transaction tx(db);
    // An empty table gets a default row first, so the UPDATE below has a first row to change.
    if (!db.scalar_int("SELECT count(*) FROM jbxx_dwdjk")) db.exec("INSERT INTO jbxx_dwdjk DEFAULT VALUES");
    std::string sql, sep;
    std::vector<std::pair<const store::Column*, std::string>> values;
    for (const store::Column& c : store::table("jbxx_dwdjk").columns) {
        auto it = record.find(c.name);
        // Columns the record lacks keep their stored values, and internal columns are never
        // written; parameters are numbered from 1 over the written columns only.
        if (c.internal() || it == record.end()) continue;
        sql += sep + store::quote_identifier(c.name) + " = ?" + std::to_string(values.size() + 1);
        sep = ", ";
        values.emplace_back(&c, it->second);
    }
    auto st = db.prepare("UPDATE jbxx_dwdjk SET " + sql +
                         " WHERE rowid = (SELECT rowid FROM jbxx_dwdjk ORDER BY rowid LIMIT 1)");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int p = int(i) + 1;
        // A Bool column binds 1 only for the exact text "1"; any other text binds 0.
        if (values[i].first->type == store::ColumnType::Bool)
            st.bind(p, values[i].second == "1" ? 1 : 0);
        else
            st.bind(p, values[i].second);
    }
    st.run();

    if (!db.scalar_int("SELECT count(*) FROM jbxx_dwxxk")) db.exec("INSERT INTO jbxx_dwxxk DEFAULT VALUES");
    // Without a jbjgbh key in the record, empty text is written as the institution.
    db.prepare("UPDATE jbxx_dwxxk SET dwdjh = ?1, dwmc = ?2, jbjgbh = ?3"
               " WHERE rowid = (SELECT rowid FROM jbxx_dwxxk ORDER BY rowid LIMIT 1)")
        .bind(1, value("dwdjh"))
        .bind(2, value("dwmc"))
        .bind(3, value("jbjgbh"))
        .run();
    tx.commit();
    return std::nullopt;
}

std::string compose_nature(const std::string& level1, const std::string& level2, const std::string& level3) {
    std::string out;
    // Each level gives its leftmost two characters, or two spaces when empty, so "01", "" and
    // "0203" compose to "01  02".
    for (const std::string* s : {&level1, &level2, &level3}) out += s->empty() ? std::string("  ") : palvor::left_part(*s, 2);
    return out;
}

// An exact match returns at once; failing that, a "code:name" item whose name equals stored wins
// when its code equals code, else the first such item; with none, stored comes back as it is. For
// items "1:A" and "2:A" with stored "A", code "2" gives "2:A" and code "3" gives "1:A".
std::string nature_item(const std::vector<std::string>& items, const std::string& stored, const std::string& code) {
    if (stored.empty()) return "";
    const std::string* by_name = nullptr;
    for (const std::string& item : items) {
        if (item == stored) return item;
        const auto colon = item.find(':');
        if (colon != std::string::npos && item.substr(colon + 1) == stored) {
            if (item.substr(0, colon) == code) return item;
            if (!by_name) by_name = &item;
        }
    }
    return by_name ? *by_name : stored;
}

bool registration_date_key(const std::string& text, int key) {
    if (key == palvor::kKeyBackspace) return true;
    const int n = palvor::char_count(text);
    // After four or seven characters only '-' is accepted, so the text follows the 4-2-2 pattern;
    // backspace is always allowed, and at other lengths only digits and Enter are.
    if (n == 4 || n == 7) return key == '-';
    return key == palvor::kKeyEnter || (key >= '0' && key <= '9');
}

std::vector<std::string> fund_types(store::Database& db) {
    std::vector<std::string> out;
    // The fund types come in rowid order.
    auto st = db.prepare("SELECT dmmc FROM zijinlx ORDER BY rowid");
    while (st.step()) out.push_back(st.text(0));
    return out;
}

std::vector<std::string> unit_document_types(store::Database& db) {
    std::vector<std::string> out;
    // The document type names keep the order that by_code returns.
    for (const auto& row : store::CodeTables(db).by_code(store::NameTable::Dwzjlx)) out.push_back(row.name);
    return out;
}

std::vector<std::string> nature_levels(store::Database& db, int level) { return store::CodeTables(db).nature_items(level); }

}  // namespace registry
