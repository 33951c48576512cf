/*
 * Implements the look-ups and unchecked writes of DepositLineBook over the line table ywcl_jcpzk2
 * and the account table jbxx_zhxxk. Most queries are fetched through st_->get, which keeps each
 * prepared statement in the book's Statements for reuse on later calls; entry_of prepares its
 * statement fresh each time. next_ywxh and next_zhbh read current maxima, so a proposed number
 * holds only until another row is written. The insert and add methods bind their values as given
 * and commit nothing themselves, so they run inside whatever transaction the caller holds.
 */
#include "business/deposit/deposit_line_entry.h"

#include "base/app_state.h"
#include "base/format.h"
#include "business/voucher/entry_checks.h"
#include "business/voucher/entry_messages.h"
#include "business/deposit/deposit_line_statements.h"
#include "business/voucher/line_place.h"
#include "registry/chooser_queries.h"
#include "store/code_tables.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/session.h"

namespace business {

// The book keeps the session by reference, so the session must outlive it; st_ builds its
// statements on the session's database.
DepositLineBook::DepositLineBook(ui::Session& session, long long pzh)
    : session_(session), pzh_(pzh), st_(std::make_unique<Statements>(session.db)) {}

DepositLineBook::~DepositLineBook() = default;

long long DepositLineBook::next_ywxh() {
    auto kept_st = st_->get(st_->next_ywxh, "SELECT coalesce(max(ywxh), 0) + 1 FROM ywcl_jcpzk2 WHERE pzh = ?1");
    auto& st = *kept_st;
    st.bind(1, std::int64_t(pzh_));
    st.step();
    return st.integer(0);
}

bool DepositLineBook::line_exists(long long ywxh) {
    auto kept_st = st_->get(st_->line_exists, "SELECT 1 FROM ywcl_jcpzk2 WHERE pzh = ?1 AND ywxh = ?2");
    auto& st = *kept_st;
    st.bind(1, std::int64_t(pzh_)).bind(2, std::int64_t(ywxh));
    // step reports whether a row came back, so this is true exactly when the batch already has
    // that line number.
    return st.step();
}

long long DepositLineBook::next_zhbh() {
    // Counted over every account in the table, not per batch; with accounts numbered up to 41 it
    // returns 42.
    auto kept_st = st_->get(st_->next_zhbh, "SELECT coalesce(max(zhbh), 0) + 1 FROM jbxx_zhxxk");
    auto& st = *kept_st;
    st.step();
    return st.integer(0);
}

// The number is added to 1000000, not padded: zhbh 7 gives "XKH1000007".
std::string DepositLineBook::new_bank_account(long long zhbh) { return "XKH" + std::to_string(zhbh + 1000000); }

std::string DepositLineBook::rate(const std::string& category) {
    // Rates are cached per category for the book's life, so a later change to the code table is
    // seen only by a new book; only the first request for a category reaches store::CodeTables.
    auto found = st_->rates.find(category);
    if (found == st_->rates.end()) found = st_->rates.emplace(category, store::CodeTables(session_.db).rate(category)).first;
    return found->second;
}

LinePlace& DepositLineBook::place() { return st_->place; }

LineEntry DepositLineBook::proposal() {
    LineEntry e;
    // Each call asks next_ywxh again, so two proposals made before a save carry the same number.
    e.ywxh = std::to_string(next_ywxh());
    // The collection date starts equal to the entry date, today.
    e.zzrq = e.skrq = palvor::today_text();
    e.zhlx = kToBuilding;
    e.zhzt = "活期";
    e.zhlb = "活期存款";
    e.ll = rate(e.zhlb);
    e.fwlx = house_type_items()[0];
    e.dwjc_yjlx = e.grjc_yjlx = basis_items()[0];
    e.dwbl = e.dwbje = e.grbl = e.grbje = "0";
    return e;
}

std::optional<DepositLineBook::StoredEntry> DepositLineBook::entry_of(long long ywxh) {
    // Prepared on every call instead of being cached in Statements.
    auto st = session_.db.prepare(
        "SELECT ywxh, zzrq, zhlx, zhzt, zhlb, skrq, zhbh, zh, dwjc_yjlx, dwbl, grjc_yjlx, grbl, fwlx, jczt, dwbje,"
        " grbje, xqbh, zbh, hbh FROM ywcl_jcpzk2 WHERE pzh = ?1 AND ywxh = ?2");
    st.bind(1, std::int64_t(pzh_)).bind(2, std::int64_t(ywxh));
    // No row for (pzh, ywxh) gives nullopt, which the dialog's preset_modify turns into false.
    if (!st.step()) return std::nullopt;
    // Ratios and amounts are stored as reals and rendered in the general format, so they come back
    // as text the fields can hold.
    auto general = [&](int i) { return palvor::format_general(st.real(i)); };
    LineEntry e;
    e.ywxh = std::to_string(st.integer(0));
    e.zzrq = st.text(1);
    e.zhlx = st.text(2);
    e.zhzt = st.text(3);
    e.zhlb = st.text(4);
    e.skrq = st.text(5);
    e.zhbh = std::to_string(st.integer(6));
    e.yhzh = st.text(7);
    e.dwjc_yjlx = st.text(8);
    e.dwbl = general(9);
    e.grjc_yjlx = st.text(10);
    e.grbl = general(11);
    e.fwlx = st.text(12);
    e.jczt = st.text(13);
    e.dwbje = general(14);
    e.grbje = general(15);
    // A place number with no registry row leaves that name empty instead of failing.
    if (auto c = registry::read_community_result(session_.db, st.integer(16))) e.xqmc = c->xzxq_xqmc;
    if (auto b = registry::read_building_result(session_.db, st.integer(17))) e.zmc = b->xzz_zmc;
    if (auto h = registry::read_household_result(session_.db, st.integer(18))) e.hmc = h->xzh_fhxm;
    const auto a = account_numbered(session_.db, st.integer(6));
    // The rate comes from the account, not the line; a missing account gives rate "0" and a
    // balance of 0.
    e.ll = palvor::format_general(a ? a->ll : 0);
    return StoredEntry{std::move(e), st.integer(16), st.integer(17), st.integer(18), a ? a->ye : 0};
}

std::optional<std::string> DepositLineBook::account_taken(const std::string& zhlx, const std::string& zhzt,
                                                          const std::string& xqmc, const std::string& zmc,
                                                          const std::string& hmc, long long except_zhbh) {
    const bool household = zhlx == kToHousehold;
    // A building-level 定期 account is never tested, so any number of them may share a building;
    // household accounts are always tested.
    if (!household && zhzt == "定期") return std::nullopt;
    constexpr const char* kTaken =
        "SELECT yhzh FROM jbxx_zhxxk WHERE zhlx = ?1 AND zhzt = ?2 AND xqmc = ?3 AND zmc = ?4 AND zhbh <> ?5";
    // Two cached statements, one per shape, since the household test adds the hmc condition; ORDER
    // BY zhbh makes the reported account the lowest-numbered one.
    auto kept_st = household ? st_->get(st_->taken_household, (std::string(kTaken) + " AND hmc = ?6 ORDER BY zhbh").c_str())
                         : st_->get(st_->taken_building, (std::string(kTaken) + " ORDER BY zhbh").c_str());
    auto& st = *kept_st;
    // except_zhbh lets a modify skip the account being changed.
    st.bind(1, zhlx).bind(2, zhzt).bind(3, xqmc).bind(4, zmc).bind(5, std::int64_t(except_zhbh));
    if (household) st.bind(6, hmc);
    long long count = 0;
    std::string first;
    // Every row is stepped so they can be counted, while only the first bank account is kept.
    while (st.step())
        if (count++ == 0) first = st.text(0);
    if (count == 0) return std::nullopt;
    const std::string place = household ? "本单位本小区本幢本户" : "本单位本小区本幢";
    // One clash names that account's bank account; two or more are reported by count instead, e.g.
    // "共有" followed by 3.
    if (count == 1) return msg::account_exists(place + "已有" + zhlx + zhzt + "帐号(", first);
    return msg::accounts_illegal(place + "的" + zhlx + zhzt + "帐号共有", count);
}

void DepositLineBook::insert_account(const AccountRow& a) {
    auto kept_st = st_->get(st_->insert_account,
                        "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, cczmffbz, fwlx, xqbh, xqmc, zbh, zmc, hbh,"
                        " hmc, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje, ll, gblx_dw, gblx_gr, ye, khrq, qxrq,"
                        " dqrq) VALUES (?1, ?2, ?3, ?4, ?5, '未发放', ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15,"
                        " ?16, ?17, ?18, ?19, 0, 0, ?20, ?21, ?22, '')");
    auto& st = *kept_st;
    // cczmffbz, gblx_dw, gblx_gr and dqrq are fixed in the SQL; the balance ?20 is the two opening
    // amounts summed, so 100 and 50 open the account with ye 150.
    st.bind(1, std::int64_t(a.zhbh)).bind(2, a.yhzh).bind(3, a.zhlx).bind(4, a.zhzt).bind(5, a.zhlb).bind(6, a.fwlx);
    st.bind(7, std::int64_t(a.xqbh)).bind(8, a.xqmc).bind(9, std::int64_t(a.zbh)).bind(10, a.zmc);
    st.bind(11, std::int64_t(a.hbh)).bind(12, a.hmc).bind(13, a.dwjc_yjlx).bind(14, a.dwbl).bind(15, a.dwbje);
    st.bind(16, a.grjc_yjlx).bind(17, a.grbl).bind(18, a.grbje).bind(19, a.ll);
    st.bind(20, palvor::decimal_sum(a.dwbje, a.grbje)).bind(21, a.khrq).bind(22, a.qxrq);
    st.run();
}

void DepositLineBook::add_to_account(long long zhbh, double dwbje, double grbje) {
    auto kept_read = st_->get(st_->account, "SELECT ye, dwbje, grbje FROM jbxx_zhxxk WHERE zhbh = ?1");
    auto& read = *kept_read;
    read.bind(1, std::int64_t(zhbh));
    // With no such account nothing is updated and nothing is reported.
    if (!read.step()) return;
    const double ye = read.real(0), unit = read.real(1), personal = read.real(2);
    // The read is reset before the update so the cached statement starts fresh on its next use.
    read.reset();
    auto kept_st = st_->get(st_->add_to_account, "UPDATE jbxx_zhxxk SET ye = ?2, dwbje = ?3, grbje = ?4 WHERE zhbh = ?1");
    auto& st = *kept_st;
    // Worked: stored ye 500, dwbje 300 and grbje 200, adding 100 and 50, give ye 650, dwbje 400
    // and grbje 250.
    st.bind(1, std::int64_t(zhbh))
        .bind(2, palvor::decimal_sum(ye, palvor::decimal_sum(dwbje, grbje)))
        .bind(3, palvor::decimal_sum(unit, dwbje))
        .bind(4, palvor::decimal_sum(personal, grbje));
    st.run();
}

void DepositLineBook::insert_line(const LineRow& l) {
    auto kept_st = st_->get(st_->insert_line,
                        "INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, jbjgbh, dwdjh, fwlx, zhbh, zh,"
                        " jczt, skrq, xqbh, zbh, hbh, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje) VALUES (?1, ?2,"
                        " ?3, '缴存', ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20,"
                        " ?21, ?22)");
    auto& st = *kept_st;
    st.bind(1, std::int64_t(pzh_)).bind(2, std::int64_t(l.ywxh)).bind(3, l.zzrq).bind(4, l.zhlx).bind(5, l.zhzt);
    // jbjgbh and dwdjh come from the session's current unit, not from the row, and pzlx is fixed
    // to '缴存' in the SQL.
    st.bind(6, l.zhlb).bind(7, session_.state.unit_jbjgbh).bind(8, session_.state.unit_dwdjh).bind(9, l.fwlx);
    st.bind(10, std::int64_t(l.zhbh)).bind(11, l.zh).bind(12, l.jczt).bind(13, l.skrq);
    st.bind(14, std::int64_t(l.xqbh)).bind(15, std::int64_t(l.zbh));
    // A building's line names no household.
    if (l.zhlx == kToHousehold) st.bind(16, std::int64_t(l.hbh));
    else st.bind_null(16);
    st.bind(17, l.dwjc_yjlx).bind(18, l.dwbl).bind(19, l.dwbje).bind(20, l.grjc_yjlx).bind(21, l.grbl);
    st.bind(22, l.grbje);
    st.run();
}

}  // namespace business
