#pragma once
// The lines of one deposit batch as the lines window lists them: the three filters, the eleven
// orders and the grid's columns (from the deposit VoucherKind), the list query (lines joined with their account, so a line whose
// account is gone is not listed; every value bound), its totals and the row a search finds.
// UI-free: the window, its report and palvorctl share it.
//
//   business::LineFilter f{.category = 3};  // 三月定期
//   auto list = business::deposit_line_list(pzh, f, business::LineSort::Ywxh);
//   db.prepare(list.sql) ... bind list.params
#include <optional>
#include <string>
#include <vector>

#include "business/voucher_kind.h"
#include "ui/sql_value.h"

namespace store {
class Database;
}

namespace business {

enum class LineSort { Ywxh, Zhbh, Zh, TypeState, StateType, Jczt, Dwbje, Grbje, GrbjeDw, Czy, Czsj };
inline constexpr int kLineSortCount = 11;

// Item indices of the radio groups rgZHLX, rgZHZT and rgZHLB; 0 lists everything.
struct LineFilter {
    int type = 0;
    int state = 0;
    int category = 0;
};

// The items as the window shows them.
const std::vector<std::string>& line_sort_items();
const std::vector<std::string>& line_type_items();
const std::vector<std::string>& line_state_items();
const std::vector<std::string>& line_category_items();

// The grid's columns in order, hidden ones read along; amounts show as money ("0.00").
const std::vector<GridColumn>& deposit_line_grid();
bool is_line_amount(const std::string& column);

struct LineQuery {
    std::string sql;
    ui::SqlValues params;
};
// The list: the grid's columns, then the line's other columns; every order ends on ywxh.
LineQuery deposit_line_list(long long pzh, const LineFilter& filter, LineSort sort);

struct LineTotals {
    long long count = 0;
    double unit = 0;      // sum of dwbje
    double personal = 0;  // sum of grbje
    // EditSJZJCE: unit + personal.
    double actual() const { return unit + personal; }
};
// Over the listed lines.
LineTotals deposit_line_totals(store::Database& db, long long pzh, const LineFilter& filter);

// The first listed line (in list order) whose column holds the value; nullopt when none. Amount
// columns match as the grid shows them, to the cent.
std::optional<long long> deposit_line_find(store::Database& db, long long pzh, const LineFilter& filter, LineSort sort,
                                           const std::string& column, const ui::SqlValue& value);

// The batch a lines window shows in its header; nullopt when there is no such deposit batch.
struct BatchHeader {
    long long pzh = 0;
    std::string zzrq;
    double jczje = 0;
    std::string jzrq;  // empty: not posted
    bool posted() const { return !jzrq.empty(); }
};
std::optional<BatchHeader> deposit_batch_header(store::Database& db, long long pzh);

}  // namespace business
