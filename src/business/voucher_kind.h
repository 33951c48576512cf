#pragma once
// What differs between the voucher kinds (deposit now; withdrawal and transfer to come): tables,
// texts, the batch grid's columns and orders, the totals rule and the posting check. The batch
// book, the windows and palvorctl read everything kind-specific from here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

struct VoucherKind {
    std::string batch_table;  // "ywcl_jcpzk1"
    std::string line_table;   // "ywcl_jcpzk2"
    std::string pzlx;         // "缴存": every query selects on it

    std::vector<std::string> methods;        // the entry's method list, first proposed
    std::vector<std::string> transfer_methods;  // methods whose ticket is "11111111"
    std::string cheque_method;                 // the method needing an 8-character ticket

    std::vector<GridColumn> batch_columns;  // the batch grid, in order
    std::vector<SortItem> batch_sorts;      // ComboBoxIndex, first the default

    // The lines window (business/deposit_lines.h): the grid in order, hidden columns read along
    // (xqmc, zmc and hmc are the account's; the amounts are line_amounts); the orders, whose
    // columns are the line's (l.); the items of the state and category filters.
    std::string lines_title;
    std::vector<GridColumn> line_columns;
    std::vector<SortItem> line_sorts;
    std::vector<std::string> line_state_items, line_category_items;

    // Actual total := sum of these line columns, rounded to cents when `round_total`.
    std::vector<std::string> line_amounts;
    bool round_total = true;

    // Texts that name the kind.
    std::string method_empty;          // "缴存方式不能为空！"
    std::string cheque_ticket_length;  // "缴存方式是“支票”时，票号的长度必须是8！请重新录入！"
    std::string planned_empty;         // "计划缴存总金额不能为空！"
    std::string planned_not_positive;  // "计划缴存总金额不能小于等于0！"
    std::string batch_table_title;     // "缴存大流水库": names the table in "…中无大流水号为…"
    std::string post_planned_not_positive;
    std::string post_planned_not_actual;

    // The posting check of a batch's lines: nullopt when they pass, else the refusal text.
    // Runs with the session's progress.
    std::function<std::optional<std::string>(ui::Session&, long long pzh)> check_lines;
};

const VoucherKind& deposit_kind();

// The captions of sort items in their order: the items of a sort choice.
std::vector<std::string> sort_captions(const std::vector<SortItem>& sorts);

}  // namespace business
