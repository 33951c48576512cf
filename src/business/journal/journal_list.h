#pragma once
// The centre journal as the window lists it: the filter of its radio groups and business type,
// the ten sort orders, the list query with every value bound, the row a search finds and the
// position of a row in the list. UI-free: the window, the report and palvorctl share it.
#include <optional>
#include <string>
#include <vector>

#include "ui/sql_value.h"

namespace store {
class Database;
}

namespace business {

enum class JournalSort { Zlsh, Zhbh, Yhzh, TypeState, StateType, Ywlx, Fsfs, Fsje, Jzrq, Zph };

// Item 0 of each group lists everything.
struct JournalFilter {
    int level = 0;     // rgZHLX: 全部 到单位 到小区 到幢 到户
    int state = 0;     // rgZHZT: 全部 活期 定期 封存
    int category = 0;  // rgZHLB: 全部存款 活期存款 封存存款 三月定期 … 五年定期
    std::string ywlx;  // empty: 全部类型
};

// The items as the window shows them.
const std::vector<std::string>& journal_sort_items();
const std::vector<std::string>& journal_level_items();
const std::vector<std::string>& journal_state_items();
const std::vector<std::string>& journal_category_items();
// The index of an item text in a list; nullopt when it is none of them.
std::optional<int> item_index(const std::vector<std::string>& items, const std::string& text);

// The stored texts a filter item stands for ("三月定期" stands for "三个月定期存款").
std::string journal_category_text(int item);

// "… WHERE zlsh >= 0 AND …" with its values, in parameter order.
std::string journal_where(const JournalFilter& filter);
ui::SqlValues journal_params(const JournalFilter& filter);
// The grid's columns in their order (zlsh last), the filter and the order. Rows that tie on the
// sort keep the journal's order, so a row's place in the list is always the same.
std::string journal_list_sql(JournalSort sort, const JournalFilter& filter);
// Count and sum of fsje over the filter, read in one pass.
struct JournalTotals {
    long long count = 0;
    double fsje = 0;
};
JournalTotals journal_totals(store::Database& db, const JournalFilter& filter);

// The 0-based place of entry `zlsh` in the list; nullopt when it is not listed. A row whose sort
// columns are NULL (written by another program) has no place: callers check the row found.
std::optional<int> journal_position(store::Database& db, JournalSort sort, const JournalFilter& filter, long long zlsh);

// The first listed entry (in list order) whose column holds the value; `column` is one of the
// journal's columns.
std::optional<long long> journal_find(store::Database& db, JournalSort sort, const JournalFilter& filter,
                                      const std::string& column, const ui::SqlValue& value);

}  // namespace business
