/*
 * Builds the queries for one deposit batch's lines from the deposit VoucherKind. where() makes the
 * shared FROM and WHERE part with positional parameters, and the list, totals and search all
 * extend it, so the three always see the same rows for a given filter. The list adds the grid's
 * columns and the chosen order, the totals add count and sums, and the search adds a column test
 * or scans amounts in list order.
 */
#include "business/deposit_lines.h"

#include "base/format.h"
#include "business/voucher_kind.h"
#include "registry/account_filter.h"
#include "store/sqlite.h"

namespace business {
namespace {

const VoucherKind& kind() { return deposit_kind(); }

// at() throws for a sort index past the kind's list of orders.
std::string order_by(LineSort sort) { return kind().line_sorts.at(std::size_t(sort)).order; }

// The lines the window lists for the filter; parameters ?1 (pzh), ?2 (kind), then the filter's.
LineQuery where(long long pzh, const LineFilter& f) {
    LineQuery w{" FROM " + kind().line_table + " l JOIN jbxx_zhxxk a ON a.zhbh = l.zhbh WHERE l.pzh = ?1 AND l.pzlx = ?2",
                {std::int64_t(pzh), kind().pzlx}};
    auto add = [&](const char* column, const std::vector<std::string>& items, int chosen,
                   std::optional<std::string> (*stored)(const std::string&)) {
        // Index 0 means everything, and an index beyond the items adds no condition either.
        if (chosen <= 0 || std::size_t(chosen) >= items.size()) return;
        // The shown caption is mapped to its stored value, or an empty string when it has none.
        // For example, with only a type chosen, the value becomes ?3 and the condition reads
        // l.zhlx = ?3. Choosing a state as well makes that one ?4.
        w.params.push_back(stored(items[std::size_t(chosen)]).value_or(""));
        w.sql += std::string(" AND l.") + column + " = ?" + std::to_string(w.params.size());
    };
    add("zhlx", line_type_items(), f.type, registry::account_type_name);
    add("zhzt", line_state_items(), f.state, registry::account_state_name);
    add("zhlb", line_category_items(), f.category, registry::account_category_name);
    return w;
}

std::string select_columns() {
    std::string s;
    for (const auto& c : deposit_line_grid()) {
        // The three name columns come from the joined account row; every other grid column comes
        // from the line.
        const bool account = c.column == "xqmc" || c.column == "zmc" || c.column == "hmc";
        s += (s.empty() ? "" : ", ") + std::string(account ? "a." : "l.") + c.column + " AS " + c.column;
    }
    return s;
}

}  // namespace

const std::vector<std::string>& line_sort_items() {
    static const std::vector<std::string> items = sort_captions(kind().line_sorts);
    return items;
}

const std::vector<std::string>& line_type_items() { return registry::account_type_items(); }
const std::vector<std::string>& line_state_items() { return kind().line_state_items; }
const std::vector<std::string>& line_category_items() { return kind().line_category_items; }

const std::vector<GridColumn>& deposit_line_grid() { return kind().line_columns; }

bool is_line_amount(const std::string& column) {
    for (const std::string& a : kind().line_amounts)
        if (a == column) return true;
    return false;
}

LineQuery deposit_line_list(long long pzh, const LineFilter& filter, LineSort sort) {
    LineQuery w = where(pzh, filter);
    return {"SELECT " + select_columns() + w.sql + " ORDER BY " + order_by(sort), std::move(w.params)};
}

LineTotals deposit_line_totals(store::Database& db, long long pzh, const LineFilter& filter) {
    const LineQuery w = where(pzh, filter);
    // SQLite's total() gives 0.0 over no rows, where sum() would give NULL.
    auto st = db.prepare("SELECT count(*), total(l.dwbje), total(l.grbje)" + w.sql);
    ui::bind_values(st, w.params);
    LineTotals t;
    // An aggregate always returns one row; the defaults remain only if stepping yields none.
    if (st.step()) t = {st.integer(0), st.real(1), st.real(2)};
    return t;
}

std::optional<long long> deposit_line_find(store::Database& db, long long pzh, const LineFilter& filter, LineSort sort,
                                           const std::string& column, const ui::SqlValue& value) {
    LineQuery w = where(pzh, filter);
    // The column name comes from the caller, so it is quoted as an identifier rather than pasted
    // raw.
    const std::string qualified = "l." + store::quote_identifier(column);
    if (const double* amount = std::get_if<double>(&value)) {
        // Amounts are compared as their money text, so a stored value matches when it formats the
        // same as the searched one; every listed row is scanned in list order.
        const std::string wanted = palvor::format_money(*amount);
        auto st = db.prepare("SELECT l.ywxh, " + qualified + w.sql + " ORDER BY " + order_by(sort));
        ui::bind_values(st, w.params);
        while (st.step())
            if (palvor::format_money(st.real(1)) == wanted) return st.integer(0);
        return std::nullopt;
    }
    // Any other value becomes the next positional parameter, and LIMIT 1 keeps the first row in
    // list order.
    w.params.push_back(value);
    auto st = db.prepare("SELECT l.ywxh" + w.sql + " AND " + qualified + " = ?" + std::to_string(w.params.size()) +
                         " ORDER BY " + order_by(sort) + " LIMIT 1");
    ui::bind_values(st, w.params);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

std::optional<BatchHeader> deposit_batch_header(store::Database& db, long long pzh) {
    // The pzlx test keeps batches of other kinds from matching the same number.
    auto st = db.prepare("SELECT pzh, zzrq, jczje, jzrq FROM " + kind().batch_table + " WHERE pzh = ?1 AND pzlx = ?2");
    st.bind(1, std::int64_t(pzh)).bind(2, kind().pzlx);
    if (!st.step()) return std::nullopt;
    return BatchHeader{st.integer(0), st.text(1), st.real(2), st.text(3)};
}

}  // namespace business
