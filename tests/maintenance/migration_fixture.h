#pragma once
// An older installation's tables written with pxlib, and a table's rows as text, for the import tests.
#include "backup_fixture.h"
#include "paradox_writer.h"

namespace test_paradox = tools::paradox;

namespace migration_testing {

namespace fs = std::filesystem;

using test_paradox::Column;
using test_paradox::Row;

inline const std::vector<Column> kCommunities = {
    {"XQBH", pxfLong}, {"XQMC", pxfAlpha, 80}, {"XQDZ", pxfAlpha, 100}, {"BEIYONG", pxfAlpha, 10}};
inline const std::vector<Column> kUsers = {{"nameid", pxfAlpha, 20}, {"passwd", pxfNumber}, {"name", pxfAlpha, 20}};
inline const std::vector<Column> kRates = {
    {"lxbh", pxfShort}, {"lxzt", pxfAlpha, 10}, {"lllb", pxfAlpha, 20}, {"lxll", pxfNumber}};

// An older installation: its data root with palvor_tables, three tables, one named in capitals.
inline fs::path write_old(const fs::path& root, std::vector<Row> communities = {}) {
    const fs::path t = root / "palvor_tables";
    fs::create_directories(t);
    if (communities.empty())
        communities = {{"1", "喆园小区  ", "东路1号", "x"}, {"2", "堃苑", std::nullopt, std::nullopt}};
    test_paradox::write(t / "JBXX_XQXXK.DB", kCommunities, communities);
    test_paradox::write(t / "passwd.db", kUsers, {{"SYSTEM", "123456789", "管理员"}, {"lisi", "-42", "李四"}});
    test_paradox::write(t / "jzlxdmk.db", kRates, {{"1", "活期", "活期存款", "0.0035"}});
    return t;
}

inline std::string dump(store::Database& db, const std::string& table) {
    auto q = db.prepare("SELECT * FROM " + store::quote_identifier(table) + " ORDER BY rowid");
    std::string out;
    while (q.step()) {
        for (int i = 0; i < q.column_count(); ++i) out += q.text(i) + "|";
        out += "\n";
    }
    return out;
}


}  // namespace migration_testing
