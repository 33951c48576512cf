/*
 * Builds the SQL of a batch's line list from a VoucherKind and runs the queries around it. where
 * is the shared base, to which line_list, line_totals and line_find each append, so all three see
 * the same lines. Deletion first checks the session, batch and line, then hands over to the kind's
 * own delete or asks and calls delete_line_row. delete_line_row rechecks the posted state inside
 * its transaction.
 */
#include "business/voucher/lines.h"

#include "base/app_state.h"
#include "base/format.h"
#include "business/voucher/line_messages.h"
#include "business/voucher/sort_search.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {
namespace {

// The lines the window lists for the filter; parameters ?1 (pzh), ?2 (kind), then the filter's.
LineQuery where(const VoucherKind& kind, long long pzh, const LineFilter& f) {
    // ?1 and ?2 are params 0 and 1, so the filter placeholders number from ?3.
    LineQuery w{" FROM " + kind.line_table + " l JOIN jbxx_zhxxk a ON a.zhbh = l." + kind.account_column +
                    " WHERE l.pzh = ?1 AND l.pzlx = ?2",
                {std::int64_t(pzh), kind.pzlx}};
    for (std::size_t g = 0; g < kind.line_filters.size(); ++g) {
        const LineFilterGroup& group = kind.line_filters[g];
        const int chosen = f.at(g);
        // Item 0 of a group means no restriction, and a choice past the group's items is ignored
        // as well.
        if (chosen <= 0 || std::size_t(chosen) >= group.items.size()) continue;
        const std::string& item = group.items[std::size_t(chosen)];
        // A group with a stored mapping binds the stored form of the shown item, or the empty text
        // when the mapping gives none.
        w.params.push_back(group.stored ? group.stored(item).value_or("") : item);
        // The placeholder number is the params count after the push: with chosen {0, 0, 3}, only
        // group 2 adds a clause, as ?3.
        w.sql += " AND l." + group.column + " = ?" + std::to_string(w.params.size());
    }
    return w;
}

std::string select_columns(const VoucherKind& kind) {
    std::string s;
    for (const auto& c : kind.line_columns) {
        // The community, building and household names come from the joined account; every other
        // column comes from the line.
        const bool account = c.column == "xqmc" || c.column == "zmc" || c.column == "hmc";
        s += (s.empty() ? "" : ", ") + std::string(account ? "a." : "l.") + c.column + " AS " + c.column;
    }
    return s;
}

const std::string& order_by(const VoucherKind& kind, int sort) { return kind.line_sort(sort).order; }

}  // namespace

bool is_line_amount(const VoucherKind& kind, const std::string& column) {
    for (const std::string& a : kind.line_amounts)
        if (a == column) return true;
    return false;
}

LineQuery line_list(const VoucherKind& kind, long long pzh, const LineFilter& filter, int sort) {
    LineQuery w = where(kind, pzh, filter);
    return {"SELECT " + select_columns(kind) + w.sql + " ORDER BY " + order_by(kind, sort), std::move(w.params)};
}

double LineTotals::actual() const {
    double total = 0;
    for (double s : sums) total = palvor::decimal_sum(total, s);
    return total;
}

LineTotals line_totals(store::Database& db, const VoucherKind& kind, long long pzh, const LineFilter& filter) {
    const LineQuery w = where(kind, pzh, filter);
    std::string sums = "count(*)";
    // SQLite's total() gives 0.0 over no rows, so each sum is a number even for an empty list.
    for (const std::string& a : kind.line_amounts) sums += ", total(l." + a + ")";
    auto st = db.prepare("SELECT " + sums + w.sql);
    ui::bind_values(st, w.params);
    LineTotals t;
    if (st.step()) {
        t.count = st.integer(0);
        for (std::size_t i = 0; i < kind.line_amounts.size(); ++i) t.sums.push_back(st.real(int(i) + 1));
    }
    return t;
}

std::string actual_total_text(const VoucherKind& kind, double actual) {
    return kind.line_total_money ? palvor::format_money(actual) : palvor::format_general(actual);
}

std::optional<long long> line_find(store::Database& db, const VoucherKind& kind, long long pzh,
                                   const LineFilter& filter, int sort, const std::string& column,
                                   const ui::SqlValue& value) {
    LineQuery w = where(kind, pzh, filter);
    const std::string qualified = "l." + store::quote_identifier(column);
    // Amounts are compared row by row in list order as format_money text, so a value matches when
    // it shows the same to the cent.
    if (const double* amount = std::get_if<double>(&value)) {
        const std::string wanted = palvor::format_money(*amount);
        auto st = db.prepare("SELECT l.ywxh, " + qualified + w.sql + " ORDER BY " + order_by(kind, sort));
        ui::bind_values(st, w.params);
        while (st.step())
            if (palvor::format_money(st.real(1)) == wanted) return st.integer(0);
        return std::nullopt;
    }
    // Other values become the next placeholder after the filter's, and LIMIT 1 with the list order
    // gives the first listed match.
    w.params.push_back(value);
    auto st = db.prepare("SELECT l.ywxh" + w.sql + " AND " + qualified + " = ?" + std::to_string(w.params.size()) +
                         " ORDER BY " + order_by(kind, sort) + " LIMIT 1");
    ui::bind_values(st, w.params);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

std::optional<BatchHeader> batch_header(store::Database& db, const VoucherKind& kind, long long pzh) {
    auto st = db.prepare("SELECT pzh, zzrq, jczje, jzrq FROM " + kind.batch_table + " WHERE pzh = ?1 AND pzlx = ?2");
    st.bind(1, std::int64_t(pzh)).bind(2, kind.pzlx);
    if (!st.step()) return std::nullopt;
    return BatchHeader{st.integer(0), st.text(1), st.real(2), st.text(3)};
}

long long next_line_number(store::Database& db, const VoucherKind& kind, long long pzh) {
    // coalesce turns the max of an empty batch into 0, so a batch with no lines gets 1, and one
    // whose largest ywxh is 7 gets 8.
    auto st = db.prepare("SELECT coalesce(max(ywxh), 0) + 1 FROM " + kind.line_table + " WHERE pzh = ?1");
    st.bind(1, std::int64_t(pzh));
    st.step();
    return st.integer(0);
}

bool line_exists(store::Database& db, const VoucherKind& kind, long long pzh, long long ywxh) {
    auto st = db.prepare("SELECT 1 FROM " + kind.line_table + " WHERE pzh = ?1 AND ywxh = ?2");
    st.bind(1, std::int64_t(pzh)).bind(2, std::int64_t(ywxh));
    return st.step();
}

bool delete_line(ui::Session& session, const VoucherKind& kind, long long pzh, long long ywxh) {
    ui::Prompter& p = session.prompter;
    // Each refusal warns and returns false before any row is touched; the first failing check
    // decides the message.
    if (!session.state.received_all) {
        p.warn(ui::caption::kWarning, ui::msg::kNotReceived);
        return false;
    }
    const auto batch = batch_header(session.db, kind, pzh);
    if (!batch) {
        p.warn(ui::caption::kWarning, msg::kNoSuchBatch);
        return false;
    }
    if (batch->posted()) {
        p.warn(ui::caption::kWarning, msg::kLinePostedNoDelete);
        return false;
    }
    if (!line_exists(session.db, kind, pzh, ywxh)) {
        p.warn(ui::caption::kWarning, msg::kNoSuchLine);
        return false;
    }
    // A kind with its own delete does its own asking and deleting, and the generic question is
    // skipped.
    if (kind.delete_line) return kind.delete_line(session, pzh, ywxh);
    if (!p.ask(msg::kDeleteCaption, msg::ask_delete_line(ywxh), false)) return false;
    return delete_line_row(session, kind, pzh, ywxh);
}

bool delete_line_row(ui::Session& session, const VoucherKind& kind, long long pzh, long long ywxh,
                     const std::vector<std::pair<std::string, long long>>& also_delete) {
    bool posted = false;
    {
        // The posted state is read again inside the transaction, since the batch may have been
        // posted after delete_line's check.
        store::Transaction tx(session.db);
        const auto batch = batch_header(session.db, kind, pzh);
        posted = batch && batch->posted();
        if (!posted) {
            // Each extra statement binds its key as ?1 and runs before the line row goes, within
            // the same transaction.
            for (const auto& [sql, key] : also_delete) session.db.prepare(sql).bind(1, std::int64_t(key)).run();
            auto del = session.db.prepare("DELETE FROM " + kind.line_table + " WHERE pzh = ?1 AND ywxh = ?2");
            del.bind(1, std::int64_t(pzh)).bind(2, std::int64_t(ywxh)).run();
            tx.commit();
        }
    }
    // The warning comes only after the transaction's scope has closed.
    if (posted) session.prompter.warn(ui::caption::kWarning, msg::kLinePostedNoDelete);
    return !posted;
}

std::optional<long long> search_line(ui::Session& session, const VoucherKind& kind, long long pzh,
                                     const LineFilter& filter, int sort) {
    const SortItem& item = kind.line_sort(sort);
    const std::optional<ui::SqlValue> value = ask_search_value(session, item);
    if (!value) return std::nullopt;
    std::optional<long long> found = line_find(session.db, kind, pzh, filter, sort, item.column, *value);
    // Fallback columns are tried in turn only while nothing has been found.
    for (std::size_t i = 0; !found && i < item.fallback.size(); ++i)
        found = line_find(session.db, kind, pzh, filter, sort, item.fallback[i], *value);
    if (!found) tell_not_found(session, item);
    return found;
}

}  // namespace business
