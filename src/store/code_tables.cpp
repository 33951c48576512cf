/*
 * Answers code-table lookups from rows read once per table and object. rows() queries a table on
 * its first use and keeps the rows in loaded_, and each later lookup scans the kept vector. Each
 * row is reduced to a code, a name and, for jzlxdmk, an order. One-digit codes become two digits
 * both when read and when looked up. The sorted views copy the kept rows and stable-sort the copy,
 * so the cache keeps table order.
 */
#include "store/code_tables.h"

#include <algorithm>
#include <cctype>

#include "base/format.h"
#include "base/gbk.h"
#include "store/sqlite.h"

namespace store {
namespace {

const char* table_name(NameTable t) {
    switch (t) {
        case NameTable::Zjlx: return "zjlx";
        case NameTable::Fwlx: return "fwlx";
        case NameTable::Dwzjlx: return "dwzjlx";
        case NameTable::Zijinlx: return "zijinlx";
        case NameTable::Ywlx: return "ywlx";
        case NameTable::Ywfsfs: return "ywfsfs";
    }
    return "";
}

// Codes are text: "09" stays "09". A one-digit code (a number written without its zero) is
// read as its two-digit form, the form the centre's files carry.
std::string two_digit(std::string_view code) {
    // Only a single digit is padded: "9" -> "09", while "09", "123" and "A" pass unchanged.
    if (code.size() == 1 && std::isdigit(static_cast<unsigned char>(code[0]))) return "0" + std::string(code);
    return std::string(code);
}

}  // namespace

// Returned references stay valid after later loads, since std::map never moves its elements on
// insertion.
const std::vector<CodeTables::Row>& CodeTables::rows(const std::string& table) {
    auto it = loaded_.find(table);
    if (it != loaded_.end()) return it->second;
    std::vector<Row> out;
    const bool rates = table == "jzlxdmk";
    const bool nature = table.rfind("dwxzdmk", 0) == 0;
    // Every query puts the code first and the name second. For jzlxdmk the code is the category
    // lllb, the name is the rate lxll as text, and lxbh is kept as the order.
    std::string sql = rates    ? "SELECT lllb, lxll, lxbh FROM jzlxdmk"
                      : nature ? "SELECT dwxz, hints FROM " + quote_identifier(table)
                      : table == "zqytdmk" ? "SELECT dm, mc FROM zqytdmk"
                                           : "SELECT dm, dmmc FROM " + quote_identifier(table);
    // ORDER BY rowid yields the table's stored order, the "table order" of the lookups.
    auto st = db_.prepare(sql + " ORDER BY rowid");
    while (st.step()) {
        if (rates)
            out.push_back({st.text(0), palvor::format_general(st.real(1)), st.real(2)});
        else
            out.push_back({two_digit(st.text(0)), st.text(1), 0});
    }
    // A table with no rows is cached empty too and not read again. A query that throws leaves
    // nothing cached.
    return loaded_.emplace(table, std::move(out)).first->second;
}

const CodeTables::Row* CodeTables::find_code(const std::vector<Row>& rows, std::string_view code) {
    std::string key = two_digit(code);
    for (const Row& r : rows)
        if (r.code == key) return &r;
    return nullptr;
}

const CodeTables::Row* CodeTables::find_name(const std::vector<Row>& rows, std::string_view name) {
    for (const Row& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}

std::string CodeTables::rate(std::string_view category) {
    for (const Row& r : rows("jzlxdmk"))
        if (r.code == category) return r.name;
    return "0";
}

// Ties in lxbh keep table order: lxbh 2, 1, 2 gives the 1 row first, then the two 2 rows as
// stored.
std::vector<std::string> CodeTables::categories() {
    std::vector<Row> sorted = rows("jzlxdmk");
    std::stable_sort(sorted.begin(), sorted.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
    std::vector<std::string> out;
    for (const Row& r : sorted) out.push_back(r.code);
    return out;
}

// Codes were padded on load, so a stored "9" matches "09".
std::vector<std::string> CodeTables::withdrawal_purposes() {
    std::vector<std::string> out;
    for (const Row& r : rows("zqytdmk"))
        if (r.code == "09" || r.code == "11" || r.code == "99") out.push_back(r.name);
    return out;
}

std::string CodeTables::purpose_name(std::string_view code) {
    const Row* r = find_code(rows("zqytdmk"), code);
    return r ? r->name : std::string();
}

std::string CodeTables::purpose_code(std::string_view name) {
    const Row* r = find_name(rows("zqytdmk"), name);
    return r ? r->code : std::string();
}

std::string CodeTables::name_of(NameTable table, std::string_view code) {
    const Row* r = find_code(rows(table_name(table)), code);
    return r ? r->name : std::string();
}

std::string CodeTables::code_of(NameTable table, std::string_view name) {
    const Row* r = find_name(rows(table_name(table)), name);
    return r ? r->code : std::string();
}

// Plain string order works for two-digit codes, where "09" sorts before "10". A three-digit "100"
// would sort before "11".
std::vector<CodeName> CodeTables::by_code(NameTable table) {
    std::vector<CodeName> out;
    for (const Row& r : rows(table_name(table))) out.push_back({r.code, r.name});
    std::stable_sort(out.begin(), out.end(), [](const CodeName& a, const CodeName& b) { return a.code < b.code; });
    return out;
}

std::vector<CodeName> CodeTables::by_name(NameTable table) {
    std::vector<CodeName> out;
    for (const Row& r : rows(table_name(table))) out.push_back({r.code, r.name});
    std::stable_sort(out.begin(), out.end(),
                     [](const CodeName& a, const CodeName& b) { return gbk::compare(a.name, b.name) < 0; });
    return out;
}

std::vector<std::string> CodeTables::nature_items(int level) {
    std::vector<Row> sorted = rows("dwxzdmk" + std::to_string(level));
    std::stable_sort(sorted.begin(), sorted.end(), [](const Row& a, const Row& b) { return a.code < b.code; });
    std::vector<std::string> out;
    for (const Row& r : sorted) out.push_back(r.code + ":" + r.name);
    return out;
}

// For "010203" the parts "01", "02" and "03" go to dwxzdmk1, 2 and 3. For "01020" the third part
// is "0", shorter than two, so its name stays empty and dwxzdmk3 is not read.
std::array<std::string, 3> CodeTables::nature_names(std::string_view code) {
    std::array<std::string, 3> out;
    for (std::size_t level = 0; level < 3; ++level) {
        std::string_view part = code.size() > level * 2 ? code.substr(level * 2, 2) : std::string_view();
        if (part.size() < 2) continue;
        const Row* r = find_code(rows("dwxzdmk" + std::to_string(level + 1)), part);
        if (r) out[level] = r->name;
    }
    return out;
}

}  // namespace store
