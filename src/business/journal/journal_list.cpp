/*
 * Turns the journal window's filter and sort choice into SQL over ywcl_ywls_zx. It produces a
 * WHERE clause with numbered parameters and the values bound to them, then builds the list query,
 * its totals, the position of one entry and the first entry a search matches. journal_where and
 * journal_params must test the same conditions in the same order, because every query here that
 * adds a parameter of its own numbers it params.size()+1. Each order ends in zlsh, so no two rows
 * compare equal, and counting the rows before an entry gives its exact place in the list.
 */
#include "business/journal/journal_list.h"

#include "store/sqlite.h"

namespace business {
namespace {

// The ten orders, each ending in zlsh so that rows never tie. The Chinese texts sort by their
// keys (GBK bytes, pinyin order), which indexes keep at 300,000 rows.
const char* order_columns(JournalSort sort) {
    switch (sort) {
        case JournalSort::Zhbh: return "zhbh, zlsh";
        case JournalSort::Yhzh: return "yhzh, zlsh";
        case JournalSort::TypeState: return "zhlx_px, zhzt_px, zhlb_px, zlsh";
        case JournalSort::StateType: return "zhzt_px, zhlb_px, zhlx_px, zlsh";
        case JournalSort::Ywlx: return "ywlx, zlsh";
        case JournalSort::Fsfs: return "fsfs, zlsh";
        case JournalSort::Fsje: return "fsje, zlsh";
        case JournalSort::Jzrq: return "jzrq, zlsh";
        case JournalSort::Zph: return "zph, zlsh";
        // Zlsh, and any value outside the enum, falls through to the order by zlsh alone.
        case JournalSort::Zlsh: break;
    }
    return "zlsh";
}

constexpr const char* kColumns =
    "zxlsh, zhbh, yhzh, zhlx, zhzt, zhlb, ywlx, ywlxmc, fsfs, fsfsmc, fsje, ye, wdzbj, bj, zqe, zce, zqlxe, zclxe,"
    " jzrq, zph, czsj, czy, zh1, zh2, zh3, zh4, zcbz, dzbz, dybz, zjxz, fsyy, ywfs, czbj, bzxx, zlsh, dlsh, xlsh";

// Item 0 (全部) and any index past the end add no condition. With five level items, level 4 filters,
// while level 0 or 5 does not.
bool listed(std::size_t items, int chosen) { return chosen > 0 && std::size_t(chosen) < items; }

}  // namespace

const std::vector<std::string>& journal_sort_items() {
    static const std::vector<std::string> items = {"总流水号", "帐户编号", "存款帐号", "类型状态", "状态类型",
                                                   "业务类型", "发生方式", "发生金额", "记帐日期", "支票号"};
    return items;
}

const std::vector<std::string>& journal_level_items() {
    static const std::vector<std::string> items = {"全部", "到单位", "到小区", "到幢", "到户"};
    return items;
}

const std::vector<std::string>& journal_state_items() {
    static const std::vector<std::string> items = {"全部", "活期", "定期", "封存"};
    return items;
}

const std::vector<std::string>& journal_category_items() {
    static const std::vector<std::string> items = {"全部存款", "活期存款", "封存存款", "三月定期", "六月定期",
                                                   "一年定期", "二年定期", "三年定期", "五年定期"};
    return items;
}

std::optional<int> item_index(const std::vector<std::string>& items, const std::string& text) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return int(i);
    return std::nullopt;
}

// Maps a category item to the text stored in zhlb: item 3, shown as 三月定期, maps to 三个月定期存款. Item 0
// and anything outside 1..8 give an empty string, which is never bound, because listed() excludes
// those items.
std::string journal_category_text(int item) {
    static const char* texts[] = {"",           "活期存款",     "封存存款",     "三个月定期存款", "六个月定期存款",
                                  "一年定期存款", "二年定期存款", "三年定期存款", "五年定期存款"};
    return item > 0 && item < 9 ? texts[item] : "";
}

std::string journal_where(const JournalFilter& f) {
    // The fixed first condition lets every further condition, here and in the queries that extend
    // this clause, start with AND.
    std::string where = " WHERE zlsh >= 0";
    int p = 0;
    // Each condition takes the next parameter number, from ?1 on, in the order journal_params
    // pushes the values. A filter on level and type gives zhlx = ?1 AND ywlx = ?2.
    auto add = [&](const char* column) { where += std::string(" AND ") + column + " = ?" + std::to_string(++p); };
    if (listed(journal_level_items().size(), f.level)) add("zhlx");
    if (listed(journal_state_items().size(), f.state)) add("zhzt");
    if (listed(journal_category_items().size(), f.category)) add("zhlb");
    if (!f.ywlx.empty()) add("ywlx");
    return where;
}

ui::SqlValues journal_params(const JournalFilter& f) {
    ui::SqlValues values;
    // Level and state bind their item texts as shown. Category binds its stored text instead.
    if (listed(journal_level_items().size(), f.level)) values.push_back(journal_level_items()[std::size_t(f.level)]);
    if (listed(journal_state_items().size(), f.state)) values.push_back(journal_state_items()[std::size_t(f.state)]);
    if (listed(journal_category_items().size(), f.category)) values.push_back(journal_category_text(f.category));
    if (!f.ywlx.empty()) values.push_back(f.ywlx);
    return values;
}

std::string journal_list_sql(JournalSort sort, const JournalFilter& filter) {
    return std::string("SELECT ") + kColumns + " FROM ywcl_ywls_zx" + journal_where(filter) + " ORDER BY " +
           order_columns(sort);
}

JournalTotals journal_totals(store::Database& db, const JournalFilter& filter) {
    // This query has no ORDER BY, because the order changes neither the count nor the sum.
    auto st = db.prepare("SELECT count(*), sum(fsje) FROM ywcl_ywls_zx" + journal_where(filter));
    ui::bind_values(st, journal_params(filter));
    if (!st.step()) return {};
    return {st.integer(0), st.real(1)};
}

std::optional<int> journal_position(store::Database& db, JournalSort sort, const JournalFilter& filter, long long zlsh) {
    const ui::SqlValues params = journal_params(filter);
    // The entry's zlsh binds one past the filter's values. In the count query the same ?k appears
    // twice, in the outer filter and in the subquery, and is bound once.
    const int k = int(params.size()) + 1;
    auto run = [&](const std::string& sql) {
        auto st = db.prepare(sql);
        ui::bind_values(st, params);
        st.bind(k, std::int64_t(zlsh));
        return st.step() ? std::optional<std::int64_t>(st.integer(0)) : std::nullopt;
    };
    const std::string where = journal_where(filter), entry = "?" + std::to_string(k);
    // Checks first that the entry passes the filter. Otherwise the count below would give a place
    // to a row that is not listed.
    if (!run("SELECT 1 FROM ywcl_ywls_zx" + where + " AND zlsh = " + entry)) return std::nullopt;
    // The rows before it in the order: a row value compared with the entry's own, which the
    // order's index answers without sorting.
    const std::string keys = order_columns(sort);
    auto before = run("SELECT count(*) FROM ywcl_ywls_zx" + where + " AND (" + keys + ") < (SELECT " + keys +
                      " FROM ywcl_ywls_zx WHERE zlsh = " + entry + ")");
    // With 5 rows sorting before the entry, its 0-based place is 5.
    return before ? std::optional<int>(int(*before)) : std::nullopt;
}

std::optional<long long> journal_find(store::Database& db, JournalSort sort, const JournalFilter& filter,
                                      const std::string& column, const ui::SqlValue& value) {
    ui::SqlValues params = journal_params(filter);
    // The column is quoted as an identifier, and the value binds after the filter's values. ORDER
    // BY with LIMIT 1 returns the match that comes first in the list, not the one with the lowest
    // zlsh.
    const std::string sql = "SELECT zlsh FROM ywcl_ywls_zx" + journal_where(filter) + " AND " +
                            store::quote_identifier(column) + " = ?" + std::to_string(params.size() + 1) +
                            " ORDER BY " + order_columns(sort) + " LIMIT 1";
    params.push_back(value);
    auto st = db.prepare(sql);
    ui::bind_values(st, params);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

}  // namespace business
