#pragma once
// What differs between the voucher kinds (deposit, withdrawal, transfer): tables, texts, the batch
// and line grids with their orders and filters, the batch's own fields and their entry rule, the
// totals rule, the posting check and the printed lists. The batch book, the line queries, the
// windows and palvorctl read everything kind-specific from here; a new kind is a new VoucherKind
// (docs/hacking.md, "Adding a voucher kind"), not new windows.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace store {
class Database;
}
namespace ui {
struct Session;
}

namespace business {

struct GridColumn {
    std::string column;
    std::string caption;
    bool hidden = false;
};

// A sort item: caption, ORDER BY text, the column 查找 locates, and how the input is read.
struct SortItem {
    enum class Input { Digits, Decimal, Text };
    std::string caption;
    std::string order;
    std::string column;
    Input input = Input::Text;
    // Columns 查找 tries in turn when `column` finds nothing (类型状态: the state, then the category).
    std::vector<std::string> fallback = {};
};

// A radio group filtering the lines window on one line column; item 0 lists everything.
struct LineFilterGroup {
    std::string name;     // rgZHLX
    std::string caption;  // "请选择存款类型："
    std::string column;   // zhlx
    std::vector<std::string> items;
    // The stored value of an item ("三月定期" → "三个月定期存款"); nullptr: stored as shown.
    std::optional<std::string> (*stored)(const std::string&) = nullptr;
};

// The batch fields beyond number, date, planned total, operator, operation date and remark.
struct BatchEntry;
struct BatchRefusal;

// How the entry dialog's controls follow the chosen method.
struct MethodRule {
    bool ticket = true;        // EditPH enabled
    bool destination = false;  // EditZQQX enabled
    bool purpose = false;      // ComboBoxZQYT enabled
    // The destination a method (or purpose) change writes; nullopt leaves it.
    std::optional<std::string> destination_text;
};

// A column of a printed list.
struct ReportColumn {
    enum class Format {
        Text,
        Right,           // text, right-aligned (numbers)
        MoneyOrBlank,    // "0.00", blank when 0, summed
        CountOrBlank,    // integer, blank when 0, summed
        Money,           // "0.00" always, summed
        HouseholdMoney,  // "0.00" on 到户 rows, blank on others; summed over 到户 rows
        RowTotal,        // the row's Money and HouseholdMoney cells added
    };
    std::string caption;
    double width = 20;
    std::string column;
    Format format = Format::Text;
};

struct ListReportLayout {
    std::string title;
    std::vector<ReportColumn> columns;
    std::string subtotal_label;  // "大流水数目小计："
    std::string grand_label;     // "大流水数目合计："
};

struct VoucherKind {
    std::string name;         // "deposit": palvorctl's verb word
    std::string batch_table;  // "ywcl_jcpzk1"
    std::string line_table;   // "ywcl_jcpzk2"
    std::string pzlx;         // "缴存": every query selects on it

    // The batch window, its entry dialog, the lines window.
    std::string batch_window_name, batch_window_title;  // TfrmJCYWBL
    std::string entry_name, entry_title;                 // TfrmJCYWBL_ZJXG
    std::string lines_name, lines_title;                 // TfrmJCYWBL_ZJXG_MX
    std::string planned_sum_label, actual_sum_label;     // "计划缴存总金额合计："
    std::string report_button;                           // "上报缴存数据"
    bool actual_sum_money = false;  // the batch window's actual sum in "0.00" rather than general

    // The batch entry: method list (first proposed; empty: no method field), which of the
    // optional fields it has, the labels, and the method rule with its refusal.
    std::vector<std::string> methods;
    std::vector<std::string> transfer_methods;  // further methods palvorctl accepts
    bool has_ticket = true, has_destination = false, has_purpose = false, has_payee = false;
    std::string method_label, planned_label;  // "缴存方式:", "计划缴存总金额:"
    std::function<MethodRule(const std::string& method)> method_rule;
    // The method, ticket and destination checks of a save, in the kind's order; may set the ticket.
    std::function<std::optional<BatchRefusal>(BatchEntry&)> check_method;
    // The purposes offered (withdrawal), in table order.
    std::function<std::vector<std::string>(store::Database&)> purposes;

    std::vector<GridColumn> batch_columns;  // the batch grid, in order
    std::vector<SortItem> batch_sorts;      // ComboBoxIndex, first the default

    // The lines window: the grid in order, hidden columns read along (xqmc, zmc and hmc are the
    // account's, joined on `account_column`); the orders, whose columns are the line's (l.); the
    // filter groups; the header's planned-total label and the actual total's label.
    std::vector<GridColumn> line_columns;
    std::vector<SortItem> line_sorts;
    std::vector<LineFilterGroup> line_filters;
    std::string account_column = "zhbh";
    std::string lines_planned_label, lines_actual_label;
    // Actual total := sum of these line columns: rounded to cents when `round_total`, else kept
    // as its decimal; the lines window shows it in "0.00" when `line_total_money`.
    std::vector<std::string> line_amounts;
    bool round_total = true;
    bool line_total_money = false;

    // Texts that name the kind.
    std::string planned_empty;          // "计划缴存总金额不能为空！"
    std::string planned_invalid;        // "计划缴存总金额输入有误！"
    std::string planned_not_positive;   // "计划缴存总金额不能小于等于0！"
    std::string batch_table_title;      // "缴存大流水库": names the table in "…中无大流水号为…"
    std::string line_table_title;       // "缴存小流水库"
    std::string post_planned_not_positive;
    std::string post_planned_not_actual;

    // The posting check of a batch's lines: nullopt when they pass, else the refusal text.
    // Runs with the session's progress.
    std::function<std::optional<std::string>(ui::Session&, long long pzh)> check_lines;
    // 删除 of one line after the window's checks; nullptr: the shared delete (line only).
    std::function<bool(ui::Session&, long long pzh, long long ywxh)> delete_line;

    ListReportLayout batch_report, line_report;

    const SortItem& line_sort(int i) const { return line_sorts.at(std::size_t(i)); }
};

const VoucherKind& deposit_kind();
const VoucherKind& withdrawal_kind();
// Every kind, in menu order.
std::vector<const VoucherKind*> voucher_kinds();

// The captions of sort items in their order: the items of a sort choice.
std::vector<std::string> sort_captions(const std::vector<SortItem>& sorts);
// A column holding one of a few names sorts by the name's rank in GBK (pinyin) order; only a
// name outside the set goes through the collation.
std::string ranked_order(const std::string& column, std::initializer_list<const char*> names_in_gbk_order);

// Pieces of the kinds whose lines name one account each (deposit, withdrawal): the type, state and
// category filters with the given state and category items, and the orders of those columns.
std::vector<LineFilterGroup> account_line_filters(std::vector<std::string> states, std::vector<std::string> categories);
// The orders of such lines: number, account number, bank account, 类型状态 and 状态类型, then the
// kind's own items, then 操作员 and 操作时间.
std::vector<SortItem> account_line_sorts(std::vector<SortItem> own);
std::string line_type_order();
std::string line_state_order();
std::string line_category_order();

}  // namespace business
