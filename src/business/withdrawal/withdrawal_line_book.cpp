/*
 * Works out, checks and writes the lines of a withdrawal batch (pzh_), for both the entry dialog
 * and the command-line commands. Each save first resolves the entry's place, type, state and
 * category to an account through place_ and writes that account's number and figures over the
 * typed ones. The amounts are then checked against those fresh figures, and the line's jczt is
 * derived from their sum and the account balance. Only after every check passes is a transaction
 * opened and the batch re-read before the INSERT or UPDATE. Every refusal is returned as a value
 * inside WithdrawalSave, never shown from here, and warnings are collected in the same struct.
 */
#include "business/withdrawal/withdrawal_line_book.h"

#include "base/app_state.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/entry_checks.h"
#include "business/voucher/entry_messages.h"
#include "business/voucher/line_items.h"
#include "business/voucher/lines.h"
#include "business/voucher/voucher_kind.h"
#include "business/withdrawal/withdrawal_messages.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/session.h"

namespace business {
namespace {

using F = LineRefusal::Field;
// Captions for refusals: kError marks line-number, account-number and bank-account problems, and
// kWarning marks the rest. Most refusals still carry the Warning icon whichever caption they use.
constexpr const char* kWarning = "警告";
constexpr const char* kError = "错误信息";
constexpr const char* kFixedTerm = "定期";

// Builds the usual refusal with the Warning icon; the three "empty" refusals that need the
// Information icon build a LineRefusal directly instead.
LineRefusal warn(F field, const char* caption, std::string text) {
    return {field, caption, ui::Icon::Warning, std::move(text)};
}

// An amount or figure as typed; empty is "0" (and is written back so).
double amount(std::string& text) {
    if (palvor::trim(text).empty()) text = "0";
    double v = 0;
    palvor::parse_number(palvor::trim(text), v);
    return v;
}

// Blank counts as valid here because amount() will later turn a blank into "0". Only non-blank
// text that fails to parse is rejected.
bool ok_number(const std::string& text) {
    double v = 0;
    return palvor::trim(text).empty() || palvor::parse_number(palvor::trim(text), v);
}

}  // namespace

// Following the header's rule, with balance 100: a sum of 100 gives 销户支取, a sum of 90 gives 部分支取,
// and a sum of 100.01 returns nullopt. Callers write the state only when it has a value, so in the
// last case jczt keeps whatever it held before.
std::optional<std::string> withdrawal_state(double sum, double balance) {
    if (palvor::compare_difference(sum, balance, 0.01) >= 0) return std::nullopt;
    return palvor::compare_difference(balance, sum, 0.01) < 0 ? msg::kCloses : msg::kPartial;
}

// The three amounts as numbers; on a 到幢 line only the unit amount counts.
struct WithdrawalLineBook::Amounts {
    double unit = 0, personal = 0, interest = 0;
    // Adds the amounts through decimal_sum in two steps, so the sum follows that helper's decimal
    // handling rather than a plain double addition.
    double sum() const { return palvor::decimal_sum(palvor::decimal_sum(unit, personal), interest); }
};

// place_ is bound to the same database as the session, so every lookup of a place or account sees
// any uncommitted writes of an enclosing transaction.
WithdrawalLineBook::WithdrawalLineBook(ui::Session& session, long long pzh)
    : session_(session), pzh_(pzh), place_(session.db) {}
WithdrawalLineBook::~WithdrawalLineBook() = default;

long long WithdrawalLineBook::next_ywxh() { return next_line_number(session_.db, withdrawal_kind(), pzh_); }

// All account figures start at "0", so the leave checks compare against zero until an account has
// been resolved and shown.
WithdrawalEntry WithdrawalLineBook::proposal() {
    WithdrawalEntry e;
    e.ywxh = std::to_string(next_ywxh());
    e.zzrq = e.zqrq = palvor::today_text();
    e.zhlx = kToBuilding;
    e.zhzt = "活期";
    e.zhlb = "活期存款";
    e.dwbje = e.grbje = e.lxbje = "0";
    e.zhdwbj = e.zhgrbj = e.zhgblx = e.zhye = "0";
    return e;
}

std::optional<WithdrawalLineBook::Stored> WithdrawalLineBook::entry_of(long long ywxh) {
    auto st = session_.db.prepare(
        "SELECT ywxh, zzrq, zhlx, zhzt, zhlb, zqrq, xqbh, zbh, hbh, zhbh, zh, jczt, zqbj_dw, zqbj_gr, zqbj_lx"
        " FROM ywcl_zqpzk2 WHERE pzh = ?1 AND ywxh = ?2");
    st.bind(1, std::int64_t(pzh_)).bind(2, std::int64_t(ywxh));
    if (!st.step()) return std::nullopt;
    WithdrawalEntry e;
    e.ywxh = st.text(0);
    e.zzrq = st.text(1);
    e.zhlx = st.text(2);
    e.zhzt = st.text(3);
    e.zhlb = st.text(4);
    e.zqrq = st.text(5);
    // Looks up one name by key; a key with no row yields an empty name rather than a failure.
    auto name = [&](const char* sql, std::int64_t key) {
        auto n = session_.db.prepare(sql);
        n.bind(1, key);
        return n.step() ? n.text(0) : std::string();
    };
    e.xqmc = name("SELECT xqmc FROM jbxx_xqxxk WHERE xqbh = ?1", st.integer(6));
    e.zmc = name("SELECT zmc FROM jbxx_zxxk WHERE zbh = ?1", st.integer(7));
    e.hmc = name("SELECT fhxm FROM jbxx_hxxk WHERE hbh = ?1", st.integer(8));
    e.zhbh = st.text(9);
    e.yhzh = st.text(10);
    e.jczt = st.text(11);
    e.dwbje = palvor::format_general(st.real(12));
    e.grbje = palvor::format_general(st.real(13));
    e.lxbje = palvor::format_general(st.real(14));
    // Preset to "0" so that a stored line whose account no longer exists still shows numeric
    // figures.
    e.zhdwbj = e.zhgrbj = e.zhgblx = e.zhye = "0";
    if (auto a = place_.account_numbered(st.integer(9))) {
        e.zhdwbj = palvor::format_general(a->dwbje);
        e.zhgrbj = palvor::format_general(a->grbje);
        e.zhgblx = palvor::format_general(a->gblx_gr);
        e.zhye = palvor::format_general(a->ye);
    }
    return Stored{e, st.integer(6), st.integer(7), st.integer(8)};
}

// A community or building that is not found becomes key 0 and is still passed to the next lookup;
// resolution then simply fails if no account matches.
std::optional<WithdrawalLineBook::Resolved> WithdrawalLineBook::resolve(const WithdrawalEntry& e) {
    const auto community = place_.community_named(e.xqmc);
    const long long q = community ? community->xzxq_xqbh : 0;
    const auto building = place_.building_named(q, e.zmc);
    const long long z = building ? building->xzz_zbh : 0;
    std::optional<long long> h;
    if (e.zhlx == kToHousehold) {
        const auto household = place_.household_named(q, z, e.hmc);
        // A 到户 line with an unknown household passes an engaged 0, whereas a 到幢 line passes
        // nullopt.
        h = household ? household->xzh_hbh : 0;
    }
    auto a = place_.first_account(q, z, h, e.zhlx, e.zhzt, e.zhlb);
    if (!a) return std::nullopt;
    // Dates are "yyyy-mm-dd": their text order is their time order.
    const bool not_due = e.zhzt == kFixedTerm && a->dqrq > palvor::today_text();
    return Resolved{*a, not_due};
}

// Overwrites zhbh and yhzh, so whatever the user typed for the account is replaced by the resolved
// account.
void WithdrawalLineBook::show_account(WithdrawalEntry& e, const AccountSeen& a) {
    e.zhbh = std::to_string(a.zhbh);
    e.yhzh = a.yhzh;
    e.zhdwbj = palvor::format_general(a.dwbje);
    e.zhgrbj = palvor::format_general(a.grbje);
    e.zhgblx = palvor::format_general(a.gblx_gr);
    e.zhye = palvor::format_general(a.ye);
}

std::optional<LineRefusal> WithdrawalLineBook::unit_left(WithdrawalEntry& e) {
    const double unit = amount(e.dwbje), personal = amount(e.grbje), interest = amount(e.lxbje);
    const double principal = amount(e.zhdwbj), balance = amount(e.zhye);
    // These two results are discarded; the calls exist only to write "0" back into blank figure
    // fields.
    amount(e.zhgrbj), amount(e.zhgblx);
    if (palvor::compare_difference(unit, principal, 0.01) >= 0)
        return warn(F::UnitAmount, kWarning, msg::kUnitAbovePrincipal);
    // Only 到幢 lines require a unit amount of at least 0.01; 到户 lines may leave it at zero.
    if (e.zhlx != kToHousehold && palvor::compare_difference(unit, 0, 0.01) < 0)
        return warn(F::UnitAmount, kWarning, msg::kUnitBelowZero);
    const Amounts a{unit, personal, interest};
    if (auto state = withdrawal_state(a.sum(), balance)) e.jczt = *state;
    return std::nullopt;
}

// Checks personal against zhgrbj and interest against zhgblx for every line type, then applies the
// 到幢 unit check. The figures compared are the ones currently shown, so they are whatever was last
// resolved or loaded.
std::optional<LineRefusal> WithdrawalLineBook::other_left(WithdrawalEntry& e, bool interest_field) {
    const double unit = amount(e.dwbje), personal = amount(e.grbje), interest = amount(e.lxbje);
    const double balance = amount(e.zhye);
    amount(e.zhdwbj);
    if (palvor::compare_difference(personal, amount(e.zhgrbj), 0.01) >= 0)
        return warn(F::PersonalAmount, kWarning, msg::kPersonalAbovePrincipal);
    if (palvor::compare_difference(interest, amount(e.zhgblx), 0.01) >= 0)
        return warn(F::InterestAmount, kWarning, msg::kInterestAboveCapitalised);
    (void)interest_field;
    if (e.zhlx != kToHousehold && palvor::compare_difference(unit, 0, 0.01) < 0)
        return warn(F::UnitAmount, kWarning, msg::kUnitNotPositive);
    const Amounts a{unit, personal, interest};
    if (auto state = withdrawal_state(a.sum(), balance)) e.jczt = *state;
    // Unlike unit_left, an entry that still has no state after this defaults to 部分支取.
    if (e.jczt.empty()) e.jczt = msg::kPartial;
    return std::nullopt;
}

// Resolution with message: no account ends the save; a fixed-term account not yet due warns.
// The entry then shows the account found.
std::optional<LineRefusal> WithdrawalLineBook::resolve_for_save(WithdrawalEntry& e, WithdrawalSave& out) {
    const auto found = resolve(e);
    if (!found) return warn(F::None, kWarning, msg::kNoWithdrawalAccount);
    if (found->not_due) out.warnings.push_back({"警告信息", msg::kWithdrawalNotDue});
    show_account(e, found->account);
    return std::nullopt;
}

// The limits of leaving the amounts, against the account just resolved; on a 到幢 line the unit
// amount alone, the only one it stores.
std::optional<LineRefusal> WithdrawalLineBook::limits(const WithdrawalEntry& e, const Amounts& a) {
    // Reads the figures that resolve_for_save has just written; a figure that fails to parse stays
    // 0.
    double principal = 0, personal = 0, capitalised = 0;
    palvor::parse_number(e.zhdwbj, principal);
    palvor::parse_number(e.zhgrbj, personal);
    palvor::parse_number(e.zhgblx, capitalised);
    if (palvor::compare_difference(a.unit, principal, 0.01) >= 0)
        return warn(F::UnitAmount, kWarning, msg::kUnitAbovePrincipal);
    // 到幢 lines store only the unit amount, so the personal and interest limits apply to 到户 lines
    // alone.
    if (e.zhlx != kToHousehold) return std::nullopt;
    if (palvor::compare_difference(a.personal, personal, 0.01) >= 0)
        return warn(F::PersonalAmount, kWarning, msg::kPersonalAbovePrincipal);
    if (palvor::compare_difference(a.interest, capitalised, 0.01) >= 0)
        return warn(F::InterestAmount, kWarning, msg::kInterestAboveCapitalised);
    return std::nullopt;
}

std::optional<LineRefusal> WithdrawalLineBook::check_fields(WithdrawalEntry& e) {
    const bool household = e.zhlx == kToHousehold;
    // ywxh is checked first: blank, then not a whole number, then already used by this batch.
    // Date, type, state, category and place checks follow in that order.
    if (palvor::trim(e.ywxh).empty()) return LineRefusal{F::Ywxh, kError, ui::Icon::Information, msg::kLineNumberEmpty};
    auto ywxh = whole_number(e.ywxh);
    if (!ywxh) return warn(F::Ywxh, kError, msg::kLineNumberBad);
    if (line_exists(session_.db, withdrawal_kind(), pzh_, *ywxh)) return warn(F::Ywxh, kError, msg::kLineNumberRepeated);
    if (e.zzrq.empty()) return warn(F::Zzrq, kWarning, msg::kLineDateEmpty);
    if (!is_real_date(e.zzrq)) return warn(F::Zzrq, kWarning, msg::kLineDateBad);
    if (e.zhlx.empty()) return warn(F::Type, kWarning, msg::kTypeEmpty);
    if (e.zhzt.empty()) return warn(F::State, kWarning, msg::kStateEmpty);
    if (e.zhlb.empty()) return warn(F::Category, kWarning, msg::kCategoryEmpty);
    if (e.zqrq.empty()) return warn(F::Skrq, kWarning, msg::kWithdrawalDateEmpty);
    if (!is_real_date(e.zqrq)) return warn(F::Skrq, kWarning, msg::kWithdrawalDateBad);
    if (e.xqmc.empty()) return warn(F::Community, kWarning, msg::kCommunityEmpty);
    if (e.zmc.empty()) return warn(F::Building, kWarning, msg::kBuildingEmpty);
    if (household && e.hmc.empty()) return warn(F::Household, kWarning, msg::kHouseholdEmpty);
    return std::nullopt;
}

// The order matters. Resolution comes first, so the limits, the state and the account comparison
// below all use the account it found. No database write happens until every check has passed.
WithdrawalSave WithdrawalLineBook::save_line(WithdrawalEntry& e) {
    WithdrawalSave out;
    auto refuse = [&](LineRefusal r) {
        out.refusal = std::move(r);
        return out;
    };
    const bool household = e.zhlx == kToHousehold;
    if (auto r = resolve_for_save(e, out)) return refuse(*r);
    if (auto r = check_fields(e)) return refuse(*r);
    // Ours: amounts that are not numbers are refused rather than read as 0.
    for (auto [text, field, label] : {std::tuple{&e.dwbje, F::UnitAmount, "单位支取额"},
                                      {&e.grbje, F::PersonalAmount, "个人支取额"},
                                      {&e.lxbje, F::InterestAmount, "利息支取额"}})
        if (!ok_number(*text)) return refuse(warn(field, kWarning, msg::number_bad(label)));
    // ok_number has accepted blanks, so amount() here turns them into "0" both in the entry and in
    // the numbers.
    Amounts a{amount(e.dwbje), amount(e.grbje), amount(e.lxbje)};
    // Any personal or interest amount typed on a 到幢 line is ignored for the limits, the sum and
    // the stored values.
    if (!household) a.personal = a.interest = 0;
    if (!household && palvor::compare_difference(a.unit, 0, 0.01) < 0)
        return refuse(warn(F::UnitAmount, kWarning, msg::kUnitNotPositive));
    if (auto r = limits(e, a)) return refuse(*r);
    double balance = 0;
    palvor::parse_number(e.zhye, balance);
    // The state comes from the balance of the resolved account. If the sum exceeds the balance,
    // jczt is left as it was and may be refused as empty further down.
    if (auto state = withdrawal_state(a.sum(), balance)) e.jczt = *state;

    if (palvor::trim(e.zhbh).empty())
        return refuse({F::AccountNumber, kError, ui::Icon::Information, msg::kAccountNumberEmpty});
    const auto zhbh = whole_number(e.zhbh);
    if (!zhbh) return refuse(warn(F::AccountNumber, kError, msg::kAccountNumberBad));
    if (e.yhzh.empty()) return refuse({F::BankAccount, kError, ui::Icon::Information, msg::kBankAccountEmpty});
    const auto community = place_.community_named(e.xqmc);
    if (!community) return refuse(warn(F::Community, kWarning, msg::kCommunityMissing));
    const auto building = place_.building_named(community->xzxq_xqbh, e.zmc);
    if (!building) return refuse(warn(F::Building, kWarning, msg::kBuildingMissing));
    long long hbh = 0;
    if (household) {
        const auto h = place_.household_named(community->xzxq_xqbh, building->xzz_zbh, e.hmc);
        if (!h) return refuse(warn(F::Household, kWarning, msg::kHouseholdMissing));
        hbh = h->xzh_hbh;
    } else {
        // Makes the entry match what is stored: no household name, zero personal and interest
        // amounts, and a NULL hbh.
        e.hmc.clear();
        e.grbje = e.lxbje = "0";
    }
    // The account with this number must agree with the entry on every attribute. When no account
    // has this number, the bank account is looked up alone, so the message can name the account
    // that holds it, if any.
    if (auto acc = place_.account_numbered(*zhbh)) {
        auto differs = [&](const char* what, const std::string& stored) {
            return refuse(warn(F::AccountNumber, kError, msg::account_differs(what, stored)));
        };
        if (acc->yhzh != e.yhzh) return differs("存款帐号", acc->yhzh);
        if (acc->zhlx != e.zhlx) return differs("存款类型", acc->zhlx);
        if (acc->zhzt != e.zhzt) return differs("存款状态", acc->zhzt);
        if (acc->zhlb != e.zhlb) return differs("存款类别", acc->zhlb);
        if (acc->xqmc != e.xqmc) return differs("小区名称", acc->xqmc);
        if (acc->zmc != e.zmc) return differs("幢名称", acc->zmc);
        if (household && acc->hmc != e.hmc) return differs("户名称", acc->hmc);
    } else if (auto other = place_.account_of_bank(e.yhzh)) {
        return refuse(warn(F::BankAccount, kError, msg::bank_account_elsewhere(other->zhbh)));
    } else {
        return refuse(warn(F::BankAccount, kError, msg::kBankAccountMissing));
    }
    if (e.jczt.empty()) return refuse({F::None, kError, ui::Icon::Information, msg::kWithdrawalStateEmpty});

    const palvor::AppState& s = session_.state;
    // Returning without calling commit leaves the transaction uncommitted, so a refusal from here
    // on writes nothing.
    store::Transaction tx(session_.db);
    // The batch is read inside the write: another program may have posted it meanwhile.
    const auto batch = batch_header(session_.db, withdrawal_kind(), pzh_);
    // A batch that is missing at this point is refused with the same message as a posted one.
    if (!batch || batch->posted()) return refuse(warn(F::None, kWarning, msg::kPostedNoAdd));
    auto st = session_.db.prepare(
        "INSERT INTO ywcl_zqpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, jbjgbh, dwdjh, zhbh, zh, jczt, zqrq,"
        " xqbh, zbh, hbh, zqlx, zqbj_dw, zqbj_gr, zqbj_lx)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, 0, ?17, ?18, ?19)");
    // check_fields has already parsed ywxh as a whole number, so dereferencing the parse is
    // consistent with that check.
    st.bind(1, std::int64_t(pzh_)).bind(2, std::int64_t(*whole_number(e.ywxh))).bind(3, e.zzrq);
    st.bind(4, withdrawal_kind().pzlx).bind(5, e.zhlx).bind(6, e.zhzt).bind(7, e.zhlb);
    st.bind(8, s.unit_jbjgbh).bind(9, s.unit_dwdjh).bind(10, std::int64_t(*zhbh)).bind(11, e.yhzh);
    st.bind(12, e.jczt).bind(13, e.zqrq).bind(14, std::int64_t(community->xzxq_xqbh));
    st.bind(15, std::int64_t(building->xzz_zbh));
    if (household) st.bind(16, std::int64_t(hbh));
    else st.bind_null(16);
    // zqlx is stored as a literal 0. For a 到幢 line the personal and interest amounts are the
    // zeroed values from above.
    st.bind(17, a.unit).bind(18, a.personal).bind(19, a.interest);
    st.run();
    tx.commit();
    return out;
}

// Runs no field checks and no account comparison. Only the three amounts are rewritten, while
// jczt, the account and the place stay as they are stored.
WithdrawalSave WithdrawalLineBook::modify_line(long long ywxh, WithdrawalEntry& e) {
    WithdrawalSave out;
    auto refuse = [&](LineRefusal r) {
        out.refusal = std::move(r);
        return out;
    };
    const bool household = e.zhlx == kToHousehold;
    if (auto r = resolve_for_save(e, out)) return refuse(*r);
    for (auto [text, field, label] : {std::tuple{&e.dwbje, F::UnitAmount, "单位支取额"},
                                      {&e.grbje, F::PersonalAmount, "个人支取额"},
                                      {&e.lxbje, F::InterestAmount, "利息支取额"}})
        if (!ok_number(*text)) return refuse(warn(field, kWarning, msg::number_bad(label)));
    Amounts a{amount(e.dwbje), amount(e.grbje), amount(e.lxbje)};
    if (!household) a.personal = a.interest = 0;
    if (auto r = limits(e, a)) return refuse(*r);
    bool gone = false;
    {
        store::Transaction tx(session_.db);
        const auto batch = batch_header(session_.db, withdrawal_kind(), pzh_);
        // Only a posted batch refuses here. A missing batch lets the UPDATE run, and it then
        // matches no row.
        if (batch && batch->posted()) return refuse(warn(F::None, kWarning, msg::kPostedNoModifyLine));
        auto st = session_.db.prepare(
            "UPDATE ywcl_zqpzk2 SET zqbj_dw = ?3, zqbj_gr = ?4, zqbj_lx = ?5 WHERE pzh = ?1 AND ywxh = ?2");
        st.bind(1, std::int64_t(pzh_)).bind(2, std::int64_t(ywxh)).bind(3, a.unit).bind(4, a.personal);
        st.bind(5, a.interest);
        st.run();
        // No row changed means line ywxh does not exist in this batch; the transaction is then
        // left uncommitted and the line is reported as gone.
        gone = session_.db.changes() == 0;
        if (!gone) tx.commit();
    }
    if (gone) return refuse(warn(F::None, kWarning, msg::withdrawal_line_gone(pzh_, ywxh)));
    return out;
}

}  // namespace business
