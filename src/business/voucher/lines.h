#pragma once
// The lines of one batch of a voucher kind as its lines window lists them: the filter groups, the
// orders and the grid's columns (all from the VoucherKind), the list query (lines joined with
// their account, so a line whose account is gone is not listed; every value bound), its totals,
// the row a search finds, and the line operations every kind shares (the batch header, the next
// line number, whether a line exists, 删除 and 查找). UI-free: the window, its report and palvorctl
// share it.
//
//   business::LineFilter f;
//   f.chosen = {0, 0, 3};  // 三月定期
//   auto list = business::line_list(business::deposit_kind(), pzh, f, 0);
//   db.prepare(list.sql) ... bind list.params
#include <optional>
#include <string>
#include <vector>

#include "business/voucher/voucher_kind.h"
#include "ui/sql_value.h"

namespace store {
class Database;
}

namespace business {

// The item chosen in each of the kind's filter groups, in order; 0 (or absent) lists everything.
struct LineFilter {
    std::vector<int> chosen;
    int at(std::size_t group) const { return group < chosen.size() ? chosen[group] : 0; }
};

bool is_line_amount(const VoucherKind& kind, const std::string& column);

struct LineQuery {
    std::string sql;
    ui::SqlValues params;
};
// The list: the grid's columns in order; every order ends on ywxh.
LineQuery line_list(const VoucherKind& kind, long long pzh, const LineFilter& filter, int sort);

struct LineTotals {
    long long count = 0;
    std::vector<double> sums;  // one per kind.line_amounts
    // The actual total: the sums added as decimals.
    double actual() const;
};
// Over the listed lines.
LineTotals line_totals(store::Database& db, const VoucherKind& kind, long long pzh, const LineFilter& filter);
// The actual total as the lines window shows it: general format, or "0.00" for the kinds that say so.
std::string actual_total_text(const VoucherKind& kind, double actual);

// The first listed line (in list order) whose column holds the value; nullopt when none. Amount
// columns match as the grid shows them, to the cent.
std::optional<long long> line_find(store::Database& db, const VoucherKind& kind, long long pzh,
                                   const LineFilter& filter, int sort, const std::string& column,
                                   const ui::SqlValue& value);

// The batch a lines window shows in its header; nullopt when the kind has no such batch.
struct BatchHeader {
    long long pzh = 0;
    std::string zzrq;
    double jczje = 0;
    std::string jzrq;  // empty: not posted
    bool posted() const { return !jzrq.empty(); }
};
std::optional<BatchHeader> batch_header(store::Database& db, const VoucherKind& kind, long long pzh);

// The batch's largest line number + 1, or 1.
long long next_line_number(store::Database& db, const VoucherKind& kind, long long pzh);
bool line_exists(store::Database& db, const VoucherKind& kind, long long pzh, long long ywxh);

// 删除 of line `ywxh`: refused before the centre's files are received, for a batch that is missing
// or posted and for a missing line; then the kind's own delete (deposit: the account it opened),
// or the question and the line alone. The posted state is read again inside the write. True when
// the line was deleted.
bool delete_line(ui::Session& session, const VoucherKind& kind, long long pzh, long long ywxh);
// Deletes the line in one transaction unless its batch was posted meanwhile (then the refusal is
// shown); for the kinds' own deletes, after their question.
bool delete_line_row(ui::Session& session, const VoucherKind& kind, long long pzh, long long ywxh,
                     const std::vector<std::pair<std::string, long long>>& also_delete = {});

// 查找: asks for a value of the sort item and returns the ywxh of the first listed line holding
// it (an item's fallback columns are tried in turn); nullopt after the bad-input or not-found
// message, or when the user cancelled.
std::optional<long long> search_line(ui::Session& session, const VoucherKind& kind, long long pzh,
                                     const LineFilter& filter, int sort);

}  // namespace business
