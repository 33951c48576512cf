#pragma once
// Lookups in the code tables (rates, withdrawal purposes, code <-> name, unit nature). One object
// serves one operation: each table is read on its first use and kept, so a reception of 100,000
// households reads fwlx once, not once per row. A missing table throws DbError on first use.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class Database;

// The name tables with columns dm (code) and dmmc (name).
enum class NameTable { Zjlx, Fwlx, Dwzjlx, Zijinlx, Ywlx, Ywfsfs };

struct CodeName {
    std::string code;
    std::string name;
};

class CodeTables {
public:
    explicit CodeTables(Database& db) : db_(db) {}
    CodeTables(const CodeTables&) = delete;
    CodeTables& operator=(const CodeTables&) = delete;

    // Interest rate of a deposit category (jzlxdmk.lllb) as a plain number; "0" when none.
    std::string rate(std::string_view category);
    // Deposit categories in the order of lxbh.
    std::vector<std::string> categories();

    // Names of the purposes a unit may choose when it records a withdrawal (codes 09, 11, 99),
    // in table order.
    std::vector<std::string> withdrawal_purposes();
    // Purpose name of a code; empty when none.
    std::string purpose_name(std::string_view code);
    // Purpose code of a name, in two digits ("09"); empty when none.
    std::string purpose_code(std::string_view name);

    // Name of a code and code of a name; empty when none.
    std::string name_of(NameTable table, std::string_view code);
    std::string code_of(NameTable table, std::string_view name);
    // All rows ordered by code, or by name in pinyin (GBK) order.
    std::vector<CodeName> by_code(NameTable table);
    std::vector<CodeName> by_name(NameTable table);

    // Unit nature, levels 1 to 3 (dwxzdmk1..3): the items "code:name" ordered by code, and the
    // three names of a six-digit nature code (characters 1-2, 3-4, 5-6), empty where not found.
    std::vector<std::string> nature_items(int level);
    std::array<std::string, 3> nature_names(std::string_view code);

private:
    struct Row {
        std::string code;
        std::string name;
        double order = 0;  // jzlxdmk.lxbh
    };
    const std::vector<Row>& rows(const std::string& table);
    static const Row* find_code(const std::vector<Row>& rows, std::string_view code);
    static const Row* find_name(const std::vector<Row>& rows, std::string_view name);

    Database& db_;
    std::map<std::string, std::vector<Row>> loaded_;
};

}  // namespace store
