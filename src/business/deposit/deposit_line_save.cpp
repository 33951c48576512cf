// 保存 of the line entry: the field checks, the registry numbers, the account checks, and the
// account and line rows written in one transaction; and 保存 of the modify walk.
#include <cstdlib>

#include "base/app_state.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/entry_checks.h"
#include "business/voucher/entry_messages.h"
#include "business/deposit/deposit_line_entry.h"
#include "business/deposit/deposit_line_statements.h"
#include "business/voucher/line_place.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/session.h"

namespace business {

// The entry's numbers once checked, and the registry numbers of its names.
struct DepositLineBook::Typed {
    // Filled step by step as the checks pass; after a refusal the rest stay 0, and the struct is
    // dropped with it.
    long long ywxh = 0, zhbh = 0;
    double ll = 0, dwbl = 0, dwbje = 0, grbl = 0, grbje = 0;
    // Registry numbers resolved by check_place; hbh stays 0 for a 到幢 line.
    long long xqbh = 0, zbh = 0, hbh = 0;
};

namespace {

using F = LineRefusal::Field;
constexpr const char* kWarning = ui::caption::kWarning;
constexpr const char* kError = ui::caption::kError;

// A refusal names the field to focus, the caption, the icon and the text; callers return it
// unchanged.
LineRefusal refuse(F field, const char* caption, ui::Icon icon, std::string message) {
    return {field, caption, icon, std::move(message)};
}
// Most refusals use the Warning icon even under the error caption; only the empty line number,
// account number and bank account go through refuse with Information.
LineRefusal warn(F field, const char* caption, std::string message) {
    return refuse(field, caption, ui::Icon::Warning, std::move(message));
}

// An empty ratio or amount reads as 0 and shows so; another text that is not a number is refused.
bool number_field(std::string& text, double& out) {
    // A blank text is rewritten to "0" in the caller's string, so the dialog shows 0 afterwards;
    // other texts are trimmed only for parsing.
    if (palvor::trim(text).empty()) text = "0";
    return palvor::parse_number(palvor::trim(text), out);
}

}  // namespace

// Checks run in the dialog's field order and stop at the first failure, so the refusal points at
// the earliest bad field.
std::optional<LineRefusal> DepositLineBook::check_fields(LineEntry& e, Typed& t) {
    const bool household = e.zhlx == kToHousehold;
    if (palvor::trim(e.ywxh).empty())
        return refuse(F::Ywxh, kError, ui::Icon::Information, msg::kLineNumberEmpty);
    auto ywxh = whole_number(e.ywxh);
    if (!ywxh) return warn(F::Ywxh, kError, msg::kLineNumberBad);
    // A number already used in this batch is refused before anything else about the line is looked
    // at.
    if (line_exists(*ywxh)) return warn(F::Ywxh, kError, msg::kLineNumberRepeated);
    t.ywxh = *ywxh;
    if (e.zzrq.empty()) return warn(F::Zzrq, kWarning, msg::kLineDateEmpty);
    if (!is_real_date(e.zzrq)) return warn(F::Zzrq, kWarning, msg::kLineDateBad);
    if (e.zhlx.empty()) return warn(F::Type, kWarning, msg::kTypeEmpty);
    if (e.zhzt.empty()) return warn(F::State, kWarning, msg::kStateEmpty);
    if (e.zhlb.empty()) return warn(F::Category, kWarning, msg::kCategoryEmpty);
    if (!e.fwlx) return warn(F::HouseType, kWarning, msg::kHouseTypeEmpty);
    // Only the first house type is allowed on a line that is not 到户, and the refusal focuses the
    // type field.
    if (*e.fwlx != house_type_items()[0] && !household) return warn(F::Type, kWarning, msg::kHouseTypeNeedsHousehold);
    if (e.skrq.empty()) return warn(F::Skrq, kWarning, msg::kCollectionDateEmpty);
    if (!is_real_date(e.skrq)) return warn(F::Skrq, kWarning, msg::kCollectionDateBad);
    if (e.xqmc.empty()) return warn(F::Community, kWarning, msg::kCommunityEmpty);
    if (e.zmc.empty()) return warn(F::Building, kWarning, msg::kBuildingEmpty);
    if (household && e.hmc.empty()) return warn(F::Household, kWarning, msg::kHouseholdEmpty);
    if (!number_field(e.dwbje, t.dwbje)) return warn(F::UnitAmount, kWarning, msg::number_bad("单位缴存额"));
    // Amounts are rounded to 10 places before the test, so 0.00000000001 counts as zero; a
    // building line needs a positive unit amount, a household line a positive personal amount.
    if (!household && !(palvor::round_to(t.dwbje, 10) > 0))
        return warn(F::UnitAmount, kWarning, msg::kUnitAmountNotPositive);
    if (!number_field(e.grbje, t.grbje)) return warn(F::PersonalAmount, kWarning, msg::number_bad("个人缴存额"));
    if (household && !(palvor::round_to(t.grbje, 10) > 0))
        return warn(F::PersonalAmount, kWarning, msg::kPersonalAmountNotPositive);
    if (palvor::trim(e.zhbh).empty())
        return refuse(F::AccountNumber, kError, ui::Icon::Information, msg::kAccountNumberEmpty);
    auto zhbh = whole_number(e.zhbh);
    if (!zhbh) return warn(F::AccountNumber, kError, msg::kAccountNumberBad);
    t.zhbh = *zhbh;
    if (e.yhzh.empty()) return refuse(F::BankAccount, kError, ui::Icon::Information, msg::kBankAccountEmpty);
    // Ours: ratios and the rate are numbers too (the key rules keep typed ones so).
    if (!number_field(e.dwbl, t.dwbl)) return warn(F::UnitAmount, kWarning, msg::number_bad("单位初存比例"));
    if (!number_field(e.grbl, t.grbl)) return warn(F::PersonalAmount, kWarning, msg::number_bad("个人初存比例"));
    // A bad rate focuses the category field.
    if (!number_field(e.ll, t.ll)) return warn(F::Category, kWarning, msg::number_bad("利率"));
    return std::nullopt;
}

std::optional<LineRefusal> DepositLineBook::check_place(LineEntry& e, Typed& t) {
    // Names resolve in order, community, then building within it, then household within both, each
    // lookup needing the number found before.
    const auto community = place().community_named(e.xqmc);
    if (!community) return warn(F::Community, kWarning, msg::kCommunityMissing);
    t.xqbh = community->xzxq_xqbh;
    const auto building = place().building_named(t.xqbh, e.zmc);
    if (!building) return warn(F::Building, kWarning, msg::kBuildingMissing);
    t.zbh = building->xzz_zbh;
    if (e.zhlx == kToHousehold) {
        const auto household = place().household_named(t.xqbh, t.zbh, e.hmc);
        // The household name is at fault, so it gets the focus.
        if (!household) return warn(F::Household, kWarning, msg::kHouseholdMissing);
        t.hbh = household->xzh_hbh;
    } else {
        // A building's line has no household and no personal side.
        t.hbh = 0;
        // The entry itself is cleared, so after the save the dialog shows the 到幢 line without
        // household or personal values.
        e.hmc.clear();
        e.grjc_yjlx.clear();
        e.grbl = e.grbje = "0";
        t.grbl = t.grbje = 0;
    }
    return std::nullopt;
}

std::optional<LineRefusal> DepositLineBook::check_account(LineEntry& e, const Typed& t, bool& opens) {
    opens = false;
    // An existing account number means a continued deposit: each identifying field must match the
    // stored account in this order, and the first mismatch is reported with the stored value.
    if (auto a = place().account_numbered(t.zhbh)) {
        auto differs = [&](const char* what, const std::string& stored) {
            return warn(F::AccountNumber, kError, msg::account_differs(what, stored));
        };
        if (a->yhzh != e.yhzh) return differs("存款帐号", a->yhzh);
        if (a->zhlx != e.zhlx) return differs("存款类型", a->zhlx);
        if (a->zhzt != e.zhzt) return differs("存款状态", a->zhzt);
        if (a->zhlb != e.zhlb) return differs("存款类别", a->zhlb);
        if (a->xqmc != e.xqmc) return differs("小区名称", a->xqmc);
        if (a->zmc != e.zmc) return differs("幢名称", a->zmc);
        // The household name is compared only for 到户 lines.
        if (e.zhlx == kToHousehold && a->hmc != e.hmc) return differs("户名称", a->hmc);
        // A matching 定期 account cannot take another deposit.
        if (e.zhzt == "定期") return warn(F::AccountNumber, kError, msg::kFixedNoContinue);
        // The entry must already carry a state from the account look-up; an empty one is refused.
        if (e.jczt.empty())
            return refuse(F::AccountNumber, kError, ui::Icon::Information, msg::kDepositStateEmpty);
        e.jczt = kContinuedDeposit;
        return std::nullopt;
    }
    // With no account of that number the bank account must not belong to another account and the
    // place must pass account_taken before the line may open one.
    if (auto other = place().account_of_bank(e.yhzh))
        return warn(F::BankAccount, kError, msg::bank_account_elsewhere(other->zhbh));
    if (auto taken = account_taken(e.zhlx, e.zhzt, e.xqmc, e.zmc, e.hmc))
        return warn(F::BankAccount, kError, *taken);
    opens = true;
    return std::nullopt;
}

std::optional<LineRefusal> DepositLineBook::save_line(LineEntry& e) {
    Typed t;
    if (auto r = check_fields(e, t)) return r;
    if (auto r = check_place(e, t)) return r;
    // The transaction starts after the field and place checks, so the reads in check_account and
    // both inserts fall inside it; a refusal returns without reaching commit.
    store::Transaction tx(session_.db);
    bool opens = false;
    if (auto r = check_account(e, t, opens)) return r;
    // A new account takes the collection date as its opening date and an empty value date, and the
    // line is marked 初存.
    if (opens) {
        insert_account({.zhbh = t.zhbh, .yhzh = e.yhzh, .zhlx = e.zhlx, .zhzt = e.zhzt, .zhlb = e.zhlb,
                        .fwlx = *e.fwlx, .xqbh = t.xqbh, .zbh = t.zbh, .hbh = t.hbh, .xqmc = e.xqmc, .zmc = e.zmc,
                        .hmc = e.hmc, .dwjc_yjlx = e.dwjc_yjlx, .grjc_yjlx = e.grjc_yjlx, .dwbl = t.dwbl,
                        .dwbje = t.dwbje, .grbl = t.grbl, .grbje = t.grbje, .ll = t.ll, .khrq = e.skrq, .qxrq = {}});
        e.jczt = kFirstDeposit;
    }
    // By now jczt is 初存 or 续存, since check_account sets 续存 for an existing account.
    insert_line({.ywxh = t.ywxh, .zzrq = e.zzrq, .zhlx = e.zhlx, .zhzt = e.zhzt, .zhlb = e.zhlb, .fwlx = *e.fwlx,
                 .zhbh = t.zhbh, .zh = e.yhzh, .jczt = e.jczt, .skrq = e.skrq, .xqbh = t.xqbh, .zbh = t.zbh,
                 .hbh = t.hbh, .dwjc_yjlx = e.dwjc_yjlx, .grjc_yjlx = e.grjc_yjlx, .dwbl = t.dwbl, .dwbje = t.dwbje,
                 .grbl = t.grbl, .grbje = t.grbje});
    tx.commit();
    return std::nullopt;
}

namespace {

// What modify needs from the stored line: the account link (zhbh, zh, jczt) and the old amounts
// for the difference.
struct StoredLine {
    std::string zhlx, zhzt, zhlb, zh, jczt;
    long long zhbh = 0;
    double dwbje = 0, grbje = 0;
};

std::optional<StoredLine> stored_line(store::Database& db, long long pzh, long long ywxh) {
    auto st = db.prepare("SELECT zhlx, zhzt, zhlb, zh, jczt, zhbh, dwbje, grbje FROM ywcl_jcpzk2 WHERE pzh = ?1 AND ywxh = ?2");
    st.bind(1, std::int64_t(pzh)).bind(2, std::int64_t(ywxh));
    // nullopt when the batch no longer has that line.
    if (!st.step()) return std::nullopt;
    return StoredLine{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.integer(5), st.real(6), st.real(7)};
}

}  // namespace

std::optional<LineRefusal> DepositLineBook::modify_line(long long ywxh, LineEntry& e) {
    const auto line = stored_line(session_.db, pzh_, ywxh);
    // A vanished line is refused with no field to focus.
    if (!line) return warn(F::None, kWarning, msg::line_gone(pzh_, ywxh));
    Typed t;
    // Only ratios and amounts are parsed here; line number, dates, place and account are not
    // checked again.
    if (!number_field(e.dwbl, t.dwbl)) return warn(F::UnitAmount, kWarning, msg::number_bad("单位初存比例"));
    if (!number_field(e.dwbje, t.dwbje)) return warn(F::UnitAmount, kWarning, msg::number_bad("单位缴存额"));
    if (!number_field(e.grbl, t.grbl)) return warn(F::PersonalAmount, kWarning, msg::number_bad("个人初存比例"));
    if (!number_field(e.grbje, t.grbje)) return warn(F::PersonalAmount, kWarning, msg::number_bad("个人缴存额"));
    // The stored type decides, not the entry's, so a 到幢 line keeps no personal side whatever was
    // typed.
    if (line->zhlx != kToHousehold) {
        e.grjc_yjlx.clear();
        e.grbl = e.grbje = "0";
        t.grbl = t.grbje = 0;
    }
    store::Transaction tx(session_.db);
    // Only a first deposit touches an account; a refusal from carry_to_account returns before the
    // line update and before commit.
    if (line->jczt == kFirstDeposit)
        if (auto r = carry_to_account(ywxh, e, t)) return r;
    auto st = session_.db.prepare(
        "UPDATE ywcl_jcpzk2 SET zhzt = ?3, zhlb = ?4, fwlx = ?5, dwjc_yjlx = ?6, dwbl = ?7, dwbje = ?8,"
        " grjc_yjlx = ?9, grbl = ?10, grbje = ?11 WHERE pzh = ?1 AND ywxh = ?2");
    st.bind(1, std::int64_t(pzh_)).bind(2, std::int64_t(ywxh)).bind(3, e.zhzt).bind(4, e.zhlb);
    // A house type of nullopt is stored as empty text.
    st.bind(5, e.fwlx.value_or("")).bind(6, e.dwjc_yjlx).bind(7, t.dwbl).bind(8, t.dwbje);
    st.bind(9, e.grjc_yjlx).bind(10, t.grbl).bind(11, t.grbje);
    st.run();
    tx.commit();
    return std::nullopt;
}

// The account a first deposit opened holds what the line says: a changed line changes it too,
// amounts by their difference. Only while the account is still the one the line opened.
std::optional<LineRefusal> DepositLineBook::carry_to_account(long long ywxh, const LineEntry& e, const Typed& t) {
    // Read again inside the caller's transaction; modify_line has already found the line, so its
    // presence is taken for granted here.
    const auto line = stored_line(session_.db, pzh_, ywxh);
    const auto a = account_numbered(session_.db, line->zhbh);
    // When the account is gone, or its bank account no longer equals the line's zh, the account is
    // left alone while the line still updates.
    if (!a || a->yhzh != line->zh) return std::nullopt;
    // Uniqueness is tested again only when the state changes, with the account's own type and
    // place and the account itself excluded.
    if (e.zhzt != a->zhzt)
        if (auto taken = account_taken(a->zhlx, e.zhzt, a->xqmc, a->zmc, a->hmc, a->zhbh))
            return warn(F::State, kError, *taken);
    // Worked: a line stored with 100 and 50 and changed to 120 and 50 gives unit +20 and personal
    // 0, so the account's dwbje and ye each rise by 20.
    const double unit = palvor::decimal_sum(t.dwbje, -line->dwbje), personal = palvor::decimal_sum(t.grbje, -line->grbje);
    auto st = session_.db.prepare(
        "UPDATE jbxx_zhxxk SET zhzt = ?2, zhlb = ?3, fwlx = ?4, dwjc_yjlx = ?5, dwbl = ?6, grjc_yjlx = ?7, grbl = ?8,"
        " dwbje = ?9, grbje = ?10, ye = ?11 WHERE zhbh = ?1");
    // A house type of nullopt keeps the account's own.
    st.bind(1, std::int64_t(a->zhbh)).bind(2, e.zhzt).bind(3, e.zhlb).bind(4, e.fwlx.value_or(a->fwlx));
    st.bind(5, e.dwjc_yjlx).bind(6, t.dwbl).bind(7, e.grjc_yjlx).bind(8, t.grbl);
    st.bind(9, palvor::decimal_sum(a->dwbje, unit)).bind(10, palvor::decimal_sum(a->grbje, personal));
    st.bind(11, palvor::decimal_sum(a->ye, palvor::decimal_sum(unit, personal)));
    st.run();
    return std::nullopt;
}

}  // namespace business
