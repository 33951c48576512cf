/*
 * Implements BatchBook over one VoucherKind's batch and line tables, whose names, columns, sorts
 * and optional fields all come from the kind. Every statement is built as text from those names,
 * with values bound as parameters: where() adds the pzlx filter as ?1 and the range condition, and
 * own_fields decides which optional columns add, modify and find touch. add and modify run check
 * first and write nothing on a refusal. remove asks through the prompter, then checks again and
 * deletes inside one transaction. New numbers are one above the largest pzh in the table.
 */
#include "business/voucher/batch_book.h"

#include <algorithm>

#include "base/app_state.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/batch_messages.h"
#include "business/voucher/sort_search.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {

// "00012345" gives 12345, while "123456789" (nine digits) and "12a" give nullopt; eight digits at
// most keeps stoll far from overflow.
std::optional<long long> batch_number(const std::string& text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(text);
}

namespace {

// The optional batch columns a kind stores, with their entry fields.
std::vector<std::pair<const char*, std::string BatchEntry::*>> own_fields(const VoucherKind& k) {
    // The order matters: add binds these from ?8 and modify from ?6. A kind with methods and payee
    // only gives jcfs ?8, skzh ?9 and skyhjhh ?10 in add.
    std::vector<std::pair<const char*, std::string BatchEntry::*>> f;
    if (!k.methods.empty()) f.push_back({"jcfs", &BatchEntry::jcfs});
    if (k.has_ticket) f.push_back({"ph", &BatchEntry::ph});
    if (k.has_destination) f.push_back({"zqqx", &BatchEntry::zqqx});
    if (k.has_purpose) f.push_back({"zqyt", &BatchEntry::zqyt});
    if (k.has_payee) {
        f.push_back({"skzh", &BatchEntry::skzh});
        f.push_back({"skyhjhh", &BatchEntry::skyhjhh});
    }
    return f;
}

}  // namespace

const std::vector<std::string>& batch_range_items() {
    // In the same order as BatchRange's All, Unposted and Posted.
    static const std::vector<std::string> items = {"全部", "未记帐", "已记帐"};
    return items;
}

BatchBook::BatchBook(ui::Session& session, const VoucherKind& kind) : session_(session), kind_(kind) {}

// A batch counts as posted when jzrq is neither null nor empty; coalesce makes null and '' both
// unposted.
std::string BatchBook::where(BatchRange range) {
    std::string w = " where pzlx = ?1";
    if (range == BatchRange::Unposted) w += " and coalesce(jzrq, '') = ''";
    if (range == BatchRange::Posted) w += " and coalesce(jzrq, '') <> ''";
    return w;
}

ListQuery BatchBook::list_query(BatchRange range, int sort) const { return list_query(kind_, range, sort); }

// Hidden columns are selected too, so the column indices in list_texts line up with
// kind.batch_columns. A sort index outside batch_sorts throws std::out_of_range from at().
ListQuery BatchBook::list_query(const VoucherKind& kind, BatchRange range, int sort) {
    std::string columns;
    for (const GridColumn& c : kind.batch_columns) columns += (columns.empty() ? "" : ", ") + c.column;
    const SortItem& item = kind.batch_sorts.at(std::size_t(sort));
    return {"select " + columns + " from " + kind.batch_table + where(range) + " order by " + item.order,
            {kind.pzlx}};
}

// SQL sums are null over no rows, and sum() turns that into "0"; the count in column 2 is 0 then.
BatchTotals BatchBook::totals(BatchRange range) {
    auto st = session_.db.prepare("select sum(jczje), sum(sjjczje), count(*) from " + kind_.batch_table + where(range));
    st.bind(1, kind_.pzlx);
    st.step();
    auto sum = [&](int i) { return st.is_null(i) ? std::string("0") : palvor::format_general(st.real(i)); };
    return {sum(0), kind_.actual_sum_money ? palvor::format_money(st.real(1)) : sum(1), st.integer(2)};
}

std::vector<std::vector<std::string>> BatchBook::list_texts(BatchRange range, int sort) {
    const ListQuery q = list_query(range, sort);
    auto st = session_.db.prepare(q.sql);
    ui::bind_values(st, q.params);
    std::vector<std::vector<std::string>> rows;
    while (st.step()) {
        std::vector<std::string> row;
        // i indexes the query columns, hidden ones included; hidden cells are skipped, so each row
        // holds visible cells only.
        for (std::size_t i = 0; i < kind_.batch_columns.size(); ++i)
            if (!kind_.batch_columns[i].hidden) row.push_back(st.text(int(i)));
        rows.push_back(std::move(row));
    }
    return rows;
}

long long BatchBook::next_number() {
    // Counts over the whole table, not just this pzlx. An empty table gives coalesce 0, so 1; a
    // largest pzh of 41 gives 42.
    return session_.db.scalar_int("select coalesce(max(pzh), 0) from " + kind_.batch_table) + 1;
}

std::optional<Batch> BatchBook::find(long long pzh) {
    // The kind's own columns; the others stay empty.
    std::string own;
    // Each of the four optional columns is selected when the kind stores it, otherwise a literal
    // ''. This keeps positions fixed: a kind with none gives ", '', '', '', ''". jcfs and ph are
    // always selected.
    for (const char* c : {"zqqx", "zqyt", "skzh", "skyhjhh"}) {
        bool has = false;
        for (const auto& [column, field] : own_fields(kind_)) has |= std::string(column) == c;
        own += has ? std::string(", ") + c : std::string(", ''");
    }
    auto st = session_.db.prepare("select pzh, zzrq, jcfs, ph" + own +
                                  ", jczje, sjjczje, jzbs, jzrq, czy, czsj, bz from " + kind_.batch_table +
                                  " where pzh = ?1");
    st.bind(1, std::int64_t(pzh));
    if (!st.step()) return std::nullopt;
    // Positional, in Batch member order: pzh, zzrq, jcfs, ph, zqqx, zqyt, skzh, skyhjhh, jczje,
    // sjjczje, jzbs, jzrq, czy, czsj, bz.
    return Batch{st.integer(0), st.text(1),  st.text(2),    st.text(3),  st.text(4),  st.text(5),
                 st.text(6),    st.text(7),  st.real(8),    st.real(9),  st.integer(10), st.text(11),
                 st.text(12),   st.text(13), st.text(14)};
}

bool BatchBook::has_lines(long long pzh) {
    auto st = session_.db.prepare("select 1 from " + kind_.line_table + " where pzh = ?1 limit 1");
    st.bind(1, std::int64_t(pzh));
    return st.step();
}

// pzh is next_number as text, and zzrq and czsj are today.
BatchEntry BatchBook::proposal() {
    const std::string today = palvor::today_text();
    BatchEntry e;
    e.pzh = std::to_string(next_number());
    e.zzrq = e.czsj = today;
    e.czy = session_.state.login_name;
    if (!kind_.methods.empty()) e.jcfs = kind_.methods.front();
    if (kind_.purposes) {
        const auto purposes = kind_.purposes(session_.db);
        if (!purposes.empty()) e.zqyt = purposes.front();
    }
    // method_rule gets jcfs, which stays empty for a kind without methods; its destination text,
    // if any, becomes zqqx.
    if (kind_.method_rule)
        if (auto d = kind_.method_rule(e.jcfs).destination_text) e.zqqx = *d;
    return e;
}

BatchEntry BatchBook::modify_proposal(const Batch& b) {
    // Positional, in BatchEntry member order; only czsj is replaced, by today.
    return {std::to_string(b.pzh), b.zzrq, b.jcfs, b.ph, palvor::format_general(b.jczje), b.czy, palvor::today_text(),
            b.bz, b.zqqx, b.zqyt, b.skzh, b.skyhjhh};
}

// The first failing check wins, and its field takes the focus. Only on create is pzh trimmed in
// place and checked for form and for being free, and only then is the date required. The kind's
// own method check runs before the planned total.
std::optional<BatchRefusal> BatchBook::check(BatchEntry& e, bool create) {
    using R = BatchRefusal;
    if (create) {
        e.pzh = palvor::trim(e.pzh);
        if (e.pzh.empty()) return R{R::Number, msg::kNumberEmpty};
        auto n = batch_number(e.pzh);
        if (!n) return R{R::Number, msg::kNumberInvalid};
        if (find(*n)) return R{R::Number, msg::kNumberTaken};
        if (e.zzrq.empty()) return R{R::Date, msg::kDateEmpty};
    }
    if (kind_.check_method)
        if (auto refusal = kind_.check_method(e)) return refusal;
    const std::string planned = palvor::trim(e.jczje);
    if (planned.empty()) return R{R::Planned, kind_.planned_empty};
    double value = 0;
    if (!palvor::parse_number(planned, value)) return R{R::Planned, kind_.planned_invalid};
    // Written as !(value > 0) so that a NaN is refused as well as zero and negatives.
    if (!(value > 0)) return R{R::Planned, kind_.planned_not_positive};
    if (palvor::trim(e.czy).empty()) return R{R::Operator, msg::kOperatorEmpty};
    if (e.czsj.empty()) return R{R::OperationDate, msg::kOperationDateEmpty};
    return std::nullopt;
}

std::optional<BatchRefusal> BatchBook::add(BatchEntry& e) {
    if (auto refusal = check(e, true)) return refusal;
    double planned = 0;
    // check has already accepted this text, so parsing it cannot fail here.
    palvor::parse_number(palvor::trim(e.jczje), planned);
    // The seven fixed columns take ?1 to ?7; the kind's own fields continue from ?8.
    std::string columns = "pzh, zzrq, pzlx, jczje, czy, czsj, bz", marks = "?1, ?2, ?3, ?4, ?5, ?6, ?7";
    const auto fields = own_fields(kind_);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        columns += std::string(", ") + fields[i].first;
        marks += ", ?" + std::to_string(i + 8);
    }
    auto st = session_.db.prepare("insert into " + kind_.batch_table + " (" + columns + ") values (" + marks + ")");
    // check has accepted pzh as batch_number text, so *batch_number has a value.
    st.bind(1, std::int64_t(*batch_number(e.pzh))).bind(2, e.zzrq).bind(3, kind_.pzlx).bind(4, planned);
    st.bind(5, e.czy).bind(6, e.czsj).bind(7, e.bz);
    for (std::size_t i = 0; i < fields.size(); ++i) st.bind(int(i) + 8, e.*fields[i].second);
    st.run();
    return std::nullopt;
}

// A missing or posted batch is refused before the entry checks. pzh and zzrq are never updated;
// the own fields follow from ?6.
std::optional<BatchRefusal> BatchBook::modify(long long pzh, BatchEntry& e) {
    auto batch = find(pzh);
    if (!batch) return BatchRefusal{BatchRefusal::Number, msg::no_batch_to_modify(kind_.batch_table_title, pzh)};
    if (batch->posted()) return BatchRefusal{BatchRefusal::Number, msg::kPostedNoModify};
    if (auto refusal = check(e, false)) return refusal;
    double planned = 0;
    palvor::parse_number(palvor::trim(e.jczje), planned);
    std::string set = "jczje = ?2, czy = ?3, czsj = ?4, bz = ?5";
    const auto fields = own_fields(kind_);
    for (std::size_t i = 0; i < fields.size(); ++i)
        set += std::string(", ") + fields[i].first + " = ?" + std::to_string(i + 6);
    auto st = session_.db.prepare("update " + kind_.batch_table + " set " + set + " where pzh = ?1");
    st.bind(1, std::int64_t(pzh)).bind(2, planned).bind(3, e.czy).bind(4, e.czsj).bind(5, e.bz);
    for (std::size_t i = 0; i < fields.size(); ++i) st.bind(int(i) + 6, e.*fields[i].second);
    st.run();
    return std::nullopt;
}

std::optional<Batch> BatchBook::find_or_refuse(long long pzh) {
    auto batch = find(pzh);
    if (!batch) session_.prompter.warn(ui::caption::kWarning, msg::no_batch(kind_.batch_table_title, pzh));
    return batch;
}

// Refuses a missing batch, then a posted one, and asks before it acts; a "no" changes nothing.
bool BatchBook::remove(long long pzh) {
    auto batch = find_or_refuse(pzh);
    if (!batch) return false;
    ui::Prompter& p = session_.prompter;
    if (batch->posted()) {
        p.warn(ui::caption::kWarning, msg::kPostedNoDelete);
        return false;
    }
    if (!p.ask(ui::caption::kDelete, msg::delete_batch_question(pzh), false)) return false;
    bool deleted = false, posted = false;
    {
        store::Transaction t(session_.db);
        // Checked again inside the transaction: another program may have posted it meanwhile.
        const auto now = find(pzh);
        posted = now && now->posted();
        // A batch with lines is left in place and the transaction gets no commit.
        if (!posted && !has_lines(pzh)) {
            auto st = session_.db.prepare("delete from " + kind_.batch_table + " where pzh = ?1");
            st.bind(1, std::int64_t(pzh));
            st.run();
            t.commit();
            deleted = true;
        }
    }
    if (posted) {
        p.warn(ui::caption::kWarning, msg::kPostedNoDelete);
        return false;
    }
    // Not posted and not deleted here means has_lines found a line.
    if (!deleted) p.warn(ui::caption::kWarning, msg::kBatchHasLines);
    return deleted;
}

// Cancelling the value prompt returns nullopt without a message. Otherwise the first batch in list
// order whose column equals the value is returned, with ?2 binding the value after pzlx.
std::optional<long long> BatchBook::search(BatchRange range, int sort) {
    const SortItem& item = kind_.batch_sorts.at(std::size_t(sort));
    const std::optional<ui::SqlValue> value = ask_search_value(session_, item);
    if (!value) return std::nullopt;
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
