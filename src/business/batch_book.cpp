/*
 * Keeps the batch records of one voucher kind in the database: it lists, totals, finds, adds,
 * modifies, deletes and searches them. The table names, pzlx filter, columns, sorts, methods and
 * refusal texts all come from the VoucherKind. Every query is limited to that kind's pzlx through
 * where(). Entry forms call proposal or modify_proposal, then add or modify, which first run
 * check; check may rewrite fields of the entry. remove warns and asks the user through the
 * session's prompter before it deletes anything.
 */
#include "business/batch_book.h"

#include <algorithm>

#include "base/app_state.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "business/batch_messages.h"
#include "business/sort_search.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {

std::optional<long long> batch_number(const std::string& text) {
    // Only 1 to 8 digits are accepted, so stoll cannot overflow. Leading zeros are allowed: "007"
    // gives 7.
    if (text.empty() || text.size() > 8) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(text);
}

namespace {

bool contains(const std::vector<std::string>& items, const std::string& s) {
    return std::find(items.begin(), items.end(), s) != items.end();
}

}  // namespace

const std::vector<std::string>& batch_range_items() {
    static const std::vector<std::string> items = {"全部", "未记帐", "已记帐"};
    return items;
}

BatchBook::BatchBook(ui::Session& session, const VoucherKind& kind) : session_(session), kind_(kind) {}

std::string BatchBook::where(BatchRange range) {
    // ?1 is always the kind's pzlx. search appends its own ?2 after this clause.
    std::string w = " where pzlx = ?1";
    // A batch counts as posted once jzrq holds a non-empty date; a null date counts as empty.
    if (range == BatchRange::Unposted) w += " and coalesce(jzrq, '') = ''";
    if (range == BatchRange::Posted) w += " and coalesce(jzrq, '') <> ''";
    return w;
}

ListQuery BatchBook::list_query(BatchRange range, int sort) const { return list_query(kind_, range, sort); }

ListQuery BatchBook::list_query(const VoucherKind& kind, BatchRange range, int sort) {
    std::string columns;
    // Every column is selected, hidden ones included, so the result columns line up with
    // batch_columns by index.
    for (const GridColumn& c : kind.batch_columns) columns += (columns.empty() ? "" : ", ") + c.column;
    // at() throws std::out_of_range for a sort index the kind does not have.
    const SortItem& item = kind.batch_sorts.at(std::size_t(sort));
    return {"select " + columns + " from " + kind.batch_table + where(range) + " order by " + item.order,
            {kind.pzlx}};
}

BatchTotals BatchBook::totals(BatchRange range) {
    auto st = session_.db.prepare("select sum(jczje), sum(sjjczje), count(*) from " + kind_.batch_table + where(range));
    st.bind(1, kind_.pzlx);
    st.step();
    // sum() over no rows is null, which gives "0" rather than an empty text.
    auto sum = [&](int i) { return st.is_null(i) ? std::string("0") : palvor::format_general(st.real(i)); };
    return {sum(0), sum(1), st.integer(2)};
}

std::vector<std::vector<std::string>> BatchBook::list_texts(BatchRange range, int sort) {
    const ListQuery q = list_query(range, sort);
    auto st = session_.db.prepare(q.sql);
    ui::bind_values(st, q.params);
    std::vector<std::vector<std::string>> rows;
    while (st.step()) {
        std::vector<std::string> row;
        for (std::size_t i = 0; i < kind_.batch_columns.size(); ++i)
            if (!kind_.batch_columns[i].hidden) row.push_back(st.text(int(i)));
        rows.push_back(std::move(row));
    }
    return rows;
}

long long BatchBook::next_number() {
    // The maximum is taken over the whole table, not only this pzlx, so numbers are not reused
    // across kinds; an empty table gives 1.
    return session_.db.scalar_int("select coalesce(max(pzh), 0) from " + kind_.batch_table) + 1;
}

std::optional<Batch> BatchBook::find(long long pzh) {
    auto st = session_.db.prepare("select pzh, zzrq, jcfs, ph, jczje, sjjczje, jzbs, jzrq, czy, czsj, bz from " +
                                  kind_.batch_table + " where pzh = ?1");
    st.bind(1, std::int64_t(pzh));
    if (!st.step()) return std::nullopt;
    return Batch{st.integer(0), st.text(1), st.text(2),    st.text(3),  st.real(4), st.real(5),
                 st.integer(6), st.text(7), st.text(8),    st.text(9),  st.text(10)};
}

bool BatchBook::has_lines(long long pzh) {
    auto st = session_.db.prepare("select 1 from " + kind_.line_table + " where pzh = ?1 limit 1");
    st.bind(1, std::int64_t(pzh));
    return st.step();
}

BatchEntry BatchBook::proposal() {
    const std::string today = palvor::today_text();
    // The fields are, in order: number, date, method, ticket, planned amount, operator, operation
    // date and note. The method starts as the kind's first one, and the operator is the logged-in
    // user.
    return {std::to_string(next_number()), today, kind_.methods.front(), "", "", session_.state.login_name, today, ""};
}

BatchEntry BatchBook::modify_proposal(const Batch& b) {
    // The operation date is set to today again, and the planned amount is shown in general format.
    return {std::to_string(b.pzh), b.zzrq, b.jcfs, b.ph, palvor::format_general(b.jczje), b.czy, palvor::today_text(),
            b.bz};
}

std::optional<BatchRefusal> BatchBook::check(BatchEntry& e, bool create) {
    using R = BatchRefusal;
    // The number and date are checked only on creation, because modify keeps the stored ones. The
    // first failing field is the one reported.
    if (create) {
        e.pzh = palvor::trim(e.pzh);
        if (e.pzh.empty()) return R{R::Number, msg::kNumberEmpty};
        auto n = batch_number(e.pzh);
        if (!n) return R{R::Number, msg::kNumberInvalid};
        if (find(*n)) return R{R::Number, msg::kNumberTaken};
        if (e.zzrq.empty()) return R{R::Date, msg::kDateEmpty};
    }
    if (e.jcfs.empty()) return R{R::Method, kind_.method_empty};
    if (e.jcfs == kind_.cheque_method) {
        // A cheque ticket must be exactly 8 characters, counted as code points rather than bytes.
        if (palvor::char_count(e.ph) != 8) return R{R::Ticket, kind_.cheque_ticket_length};
    } else if (contains(kind_.transfer_methods, e.jcfs)) {
        // Transfer methods get the fixed ticket text, and every other method clears the ticket, so
        // a stale ticket number is not kept.
        e.ph = msg::kTransferTicket;
    } else {
        e.ph.clear();
    }
    const std::string planned = palvor::trim(e.jczje);
    if (planned.empty()) return R{R::Planned, kind_.planned_empty};
    double value = 0;
    if (!palvor::parse_number(planned, value)) return R{R::Planned, msg::kPlannedInvalid};
    // Zero and negative amounts are refused; parse_number has already refused non-finite text.
    if (!(value > 0)) return R{R::Planned, kind_.planned_not_positive};
    if (palvor::trim(e.czy).empty()) return R{R::Operator, msg::kOperatorEmpty};
    if (e.czsj.empty()) return R{R::OperationDate, msg::kOperationDateEmpty};
    return std::nullopt;
}

std::optional<BatchRefusal> BatchBook::add(BatchEntry& e) {
    if (auto refusal = check(e, true)) return refusal;
    double planned = 0;
    // check has already parsed this same text, so this parse succeeds and sets planned.
    palvor::parse_number(palvor::trim(e.jczje), planned);
    auto st = session_.db.prepare("insert into " + kind_.batch_table +
                                  " (pzh, zzrq, pzlx, jcfs, ph, jczje, czy, czsj, bz)"
                                  " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    // The number is stored as the parsed integer, so "007" is stored as 7.
    st.bind(1, std::int64_t(*batch_number(e.pzh))).bind(2, e.zzrq).bind(3, kind_.pzlx).bind(4, e.jcfs).bind(5, e.ph);
    st.bind(6, planned).bind(7, e.czy).bind(8, e.czsj).bind(9, e.bz);
    st.run();
    return std::nullopt;
}

std::optional<BatchRefusal> BatchBook::modify(long long pzh, BatchEntry& e) {
    auto batch = find(pzh);
    if (!batch) return BatchRefusal{BatchRefusal::Number, msg::no_batch_to_modify(kind_.batch_table_title, pzh)};
    // Posted batches cannot be changed. The update leaves pzh, zzrq and pzlx as they were.
    if (batch->posted()) return BatchRefusal{BatchRefusal::Number, msg::kPostedNoModify};
    if (auto refusal = check(e, false)) return refusal;
    double planned = 0;
    palvor::parse_number(palvor::trim(e.jczje), planned);
    auto st = session_.db.prepare("update " + kind_.batch_table +
                                  " set jcfs = ?2, ph = ?3, jczje = ?4, czy = ?5, czsj = ?6, bz = ?7 where pzh = ?1");
    st.bind(1, std::int64_t(pzh)).bind(2, e.jcfs).bind(3, e.ph).bind(4, planned).bind(5, e.czy).bind(6, e.czsj);
    st.bind(7, e.bz);
    st.run();
    return std::nullopt;
}

std::optional<Batch> BatchBook::find_or_refuse(long long pzh) {
    auto batch = find(pzh);
    if (!batch) session_.prompter.warn(ui::caption::kWarning, msg::no_batch(kind_.batch_table_title, pzh));
    return batch;
}

bool BatchBook::remove(long long pzh) {
    auto batch = find_or_refuse(pzh);
    if (!batch) return false;
    ui::Prompter& p = session_.prompter;
    if (batch->posted()) {
        p.warn(ui::caption::kWarning, msg::kPostedNoDelete);
        return false;
    }
    // The user is asked only after the batch has been found and shown to be unposted.
    if (!p.ask(ui::caption::kDelete, msg::delete_batch_question(pzh), false)) return false;
    bool deleted = false;
    {
        store::Transaction t(session_.db);
        // The line check and the delete run in one transaction. A batch that has lines is not
        // deleted, and the warning appears after the transaction's scope has closed.
        if (!has_lines(pzh)) {
            auto st = session_.db.prepare("delete from " + kind_.batch_table + " where pzh = ?1 and zzrq = ?2");
            st.bind(1, std::int64_t(pzh)).bind(2, batch->zzrq);
            st.run();
            t.commit();
            deleted = true;
        }
    }
    if (!deleted) p.warn(ui::caption::kWarning, msg::kBatchHasLines);
    return deleted;
}

std::optional<long long> BatchBook::search(BatchRange range, int sort) {
    const SortItem& item = kind_.batch_sorts.at(std::size_t(sort));
    const std::optional<ui::SqlValue> value = ask_search_value(session_, item);
    if (!value) return std::nullopt;
    // The value is compared on the sort item's column. The first match in that sort order is
    // returned.
    auto st = session_.db.prepare("select pzh from " + kind_.batch_table + where(range) + " and " + item.column +
                                  " = ?2 order by " + item.order + " limit 1");
    ui::bind_values(st, {kind_.pzlx, *value});
    if (!st.step()) {
        tell_not_found(session_, item);
        return std::nullopt;
    }
    return st.integer(0);
}

}  // namespace business
