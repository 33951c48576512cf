/*
 * Enters deposit lines without the dialog. add_deposit_lines reads a CSV into rows and passes each
 * row to enter_row, which repeats the dialog's checks and name look-ups on a proposal from
 * DepositLineBook and then saves the line. modify_deposit_line checks optional changes against the
 * same item lists and applies them to one stored line. Both commands refuse before any write when
 * data has not all been received, or when the batch is missing or posted. Their writes run in one
 * store transaction that stores the batch's totals and commits only when nothing was refused.
 * Refusals reach the prompter only after that transaction's scope has closed.
 */
#include "business/deposit/deposit_line_commands.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "base/app_state.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/batch_messages.h"
#include "business/voucher/entry_checks.h"
#include "business/voucher/entry_messages.h"
#include "business/deposit/deposit_line_entry.h"
#include "business/voucher/lines.h"
#include "business/voucher/lines_file.h"
#include "business/voucher/line_place.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/session.h"

namespace business {
namespace {

// The columns a file must have. The nullptr ends the list for callers of line_file_columns and is
// dropped when the required vector is built.
constexpr const char* kColumns[] = {"zhlx", "zhzt", "zhlb", "fwlx", "xqmc", "zmc", "fhxm", "zhbh", "zh",
                                    "dwjc_yjlx", "dwbl", "dwbje", "grjc_yjlx", "grbl", "grbje", nullptr};
// Columns a file may leave out. An absent or empty value keeps the proposal's number or date.
constexpr const char* kOptional[] = {"ywxh", "zzrq", "skrq"};

// One row typed into the dialog's fields; the refusal's text, empty when the row entered.
std::string enter_row(DepositLineBook& book, std::map<std::string, std::string> v,
                      LineEntry& e) {
    // Starts each row from the book's proposal. Because e is reused across rows, this also clears
    // everything the previous row left in it.
    e = book.proposal();
    // v is taken by value, so operator[] can insert empty entries for absent columns without
    // touching the caller's row.
    if (!v["ywxh"].empty()) e.ywxh = v["ywxh"];
    if (!v["zzrq"].empty()) e.zzrq = v["zzrq"];
    if (!v["skrq"].empty()) e.skrq = v["skrq"];
    // The checks run after the overrides, so proposed and typed values pass the same checks. The 8
    // matches the width of the dialog's ywxh_ field.
    if (!digits_typed(e.ywxh, 8)) return msg::kLineNumberBad;
    if (!date_typed(e.zzrq)) return msg::kLineDateBad;
    if (!date_typed(e.skrq)) return msg::kCollectionDateBad;
    e.zhlx = v["zhlx"];
    e.zhzt = v["zhzt"];
    e.zhlb = v["zhlb"];
    // Each choice is checked only when given. The category is checked against the list for the
    // state just read, so a category that belongs only to another state is refused.
    if (!e.zhlx.empty() && !among(entry_type_items(), e.zhlx)) return msg::not_an_item("存款类型", e.zhlx);
    if (!e.zhzt.empty() && !among(entry_state_items(), e.zhzt)) return msg::not_an_item("存款状态", e.zhzt);
    if (!e.zhlb.empty() && !among(entry_categories(e.zhzt), e.zhlb)) return msg::not_an_item("存款类别", e.zhlb);
    // The rate follows the category, as the dialog's category_changed sets it.
    e.ll = book.rate(e.zhlb);
    const bool household = e.zhlx == kToHousehold;
    for (const char* c : {"fwlx", "dwjc_yjlx", "grjc_yjlx"}) {
        const auto& items = std::string(c) == "fwlx" ? house_type_items() : basis_items();
        // c is a const char*, so it is compared through std::string; a plain == would compare
        // pointers.
        if (!v[c].empty() && !among(items, v[c])) return msg::not_an_item(c == std::string("fwlx") ? "房屋类型" : "缴存依据", v[c]);
    }
    for (auto [c, label] : {std::pair{"dwbl", "单位初存比例"}, {"dwbje", "单位缴存额"}, {"grbl", "个人初存比例"}, {"grbje", "个人缴存额"}})
        if (!decimal_typed(v[c])) return msg::number_bad(label);

    // The names, each looked up on leaving its field.
    long long xqbh = 0, zbh = 0;
    // Names resolve in order: community, then building, then household. Each look-up is scoped by
    // the numbers found before it, so a building name given without a community is looked up under
    // community 0.
    if (!v["xqmc"].empty()) {
        auto c = book.place().community_named(v["xqmc"]);
        if (!c) return msg::kNoCommunityName;
        e.xqmc = c->xzxq_xqmc;
        xqbh = c->xzxq_xqbh;
    }
    if (!v["zmc"].empty()) {
        auto b = book.place().building_named(xqbh, v["zmc"]);
        if (!b) return msg::kNoBuildingName;
        e.zmc = b->xzz_zmc;
        zbh = b->xzz_zbh;
    }
    // Only the household type looks up fhxm. The household supplies a house type, which a fwlx
    // given in the row still overrides further down.
    if (household && !v["fhxm"].empty()) {
        auto h = book.place().household_named(xqbh, zbh, v["fhxm"]);
        if (!h) return msg::kNoHouseholdName;
        e.hmc = h->xzh_fhxm;
        e.fwlx = h->xz_fwlx;
    }

    // The account: its number, a new one, or its bank account.
    const std::string zhbh = v["zhbh"], zh = v["zh"];
    std::optional<AccountSeen> a;
    // "新开户" takes the book's next account number and derives the bank account from it. No existing
    // account is searched, so a stays empty and the state stays first deposit.
    if (zhbh == msg::kNewAccount) {
        const long long n = book.next_zhbh();
        e.zhbh = std::to_string(n);
        e.yhzh = DepositLineBook::new_bank_account(n);
    } else {
        // The account number is limited to 20 digits, and the bank account to 30 characters
        // counted by char_count.
        if (!digits_typed(zhbh, 20)) return msg::kAccountNumberBad;
        if (palvor::char_count(zh) > 30) return msg::number_bad("存款帐号");
        e.zhbh = zhbh;
        e.yhzh = zh;
        // A given number takes precedence, and the bank account is searched only when no number
        // was typed. A number that does not parse as a whole number leaves a empty.
        if (!zhbh.empty()) {
            if (auto n = whole_number(zhbh)) a = book.place().account_numbered(*n);
        } else if (!zh.empty()) {
            a = book.place().account_of_bank(zh);
        }
    }
    // The default state is first deposit. A found account switches it to continued deposit.
    e.jczt = kFirstDeposit;
    if (a) {
        // Compares the found account's type, state and category with the row's. The last argument
        // says whether the account was found by its number.
        if (auto differs = account_mismatch(*a, e.zhlx, e.zhzt, e.zhlb, !zhbh.empty())) return *differs;
        // Fills in whichever of number and bank account the row left empty, taking it from the
        // found account.
        if (zhbh.empty()) e.zhbh = std::to_string(a->zhbh);
        if (zh.empty()) e.yhzh = a->yhzh;
        e.dwjc_yjlx = a->dwjc_yjlx;
        e.grjc_yjlx = a->grjc_yjlx;
        // format_general turns the stored ratios back into text for the entry.
        e.dwbl = palvor::format_general(a->dwbl);
        e.grbl = palvor::format_general(a->grbl);
        e.fwlx = a->fwlx;
        e.jczt = kContinuedDeposit;
    }
    // What the row gives wins over what the look-ups filled in.
    for (auto [c, field] : {std::pair{"dwjc_yjlx", &e.dwjc_yjlx}, {"grjc_yjlx", &e.grjc_yjlx}, {"dwbl", &e.dwbl},
                            {"grbl", &e.grbl}, {"dwbje", &e.dwbje}, {"grbje", &e.grbje}})
        if (!v[c].empty()) *field = v[c];
    // The row's house type wins over both the household's and the account's.
    if (!v["fwlx"].empty()) e.fwlx = v["fwlx"];
    // A refusal from save_line becomes this row's refusal text.
    if (auto r = book.save_line(e)) return r->message;
    return {};
}

}  // namespace

const char* const* line_file_columns() { return kColumns; }

std::optional<long long> add_deposit_lines(ui::Session& session, long long pzh, const std::string& csv) {
    ui::Prompter& p = session.prompter;
    // The comma operator shows the warning and then yields nullopt. The other early returns work
    // the same way.
    if (!session.state.received_all) return p.warn(ui::caption::kWarning, ui::msg::kNotReceived), std::nullopt;
    const auto batch = batch_header(session.db, deposit_kind(), pzh);
    if (!batch) return p.warn(ui::caption::kWarning, msg::no_batch(deposit_kind().batch_table_title, pzh)), std::nullopt;
    if (batch->posted()) return p.warn(ui::caption::kWarning, msg::kPostedNoAdd), std::nullopt;
    std::vector<LineValues> rows;
    const std::vector<std::string> required(std::begin(kColumns), std::end(kColumns) - 1);
    // Problems with the file as a whole are shown before any transaction starts.
    if (auto wrong = read_lines_file(csv, required, {std::begin(kOptional), std::end(kOptional)}, rows))
        return p.warn(ui::caption::kWarning, *wrong), std::nullopt;
    // A refusal is shown once the transaction has rolled back, never while it holds the database.
    std::string refused;
    {
        // Leaving this scope without commit rolls back every row entered so far.
        store::Transaction tx(session.db);
        DepositLineBook book(session, pzh);
        LineEntry e;
        // Stops at the first refusal. Rows are numbered from 1: for example, a refused third data
        // row gives row_refusal(3, why).
        for (std::size_t r = 0; r < rows.size() && refused.empty(); ++r) {
            const std::string why = enter_row(book, rows[r], e);
            if (!why.empty()) refused = row_refusal(static_cast<long long>(r + 1), why);
        }
        if (refused.empty()) {
            // The totals are stored in the same transaction, so they commit together with the
            // lines.
            BatchBook(session, deposit_kind()).store_batch_totals(pzh);
            tx.commit();
        }
    }
    if (!refused.empty()) return p.warn(ui::caption::kWarning, refused), std::nullopt;
    // Reached only when every row entered, so the row count equals the number of lines added.
    return static_cast<long long>(rows.size());
}

bool modify_deposit_line(ui::Session& session, long long pzh, long long ywxh, const LineChanges& c) {
    ui::Prompter& p = session.prompter;
    if (!session.state.received_all) return p.warn(ui::caption::kWarning, ui::msg::kNotReceived), false;
    const auto batch = batch_header(session.db, deposit_kind(), pzh);
    if (!batch) return p.warn(ui::caption::kWarning, msg::no_batch(deposit_kind().batch_table_title, pzh)), false;
    if (batch->posted()) return p.warn(ui::caption::kWarning, msg::kPostedNoModifyLine), false;
    DepositLineBook book(session, pzh);
    auto stored = book.entry_of(ywxh);
    if (!stored) return p.warn(ui::caption::kWarning, msg::line_gone(pzh, ywxh)), false;
    LineEntry& e = stored->entry;
    if (c.zhzt) {
        if (!among(entry_state_items(), *c.zhzt)) return p.warn(ui::caption::kWarning, msg::not_an_item("存款状态", *c.zhzt)), false;
        // A state change resets the category to the first one of the new state. A zhlb given in
        // the same call is then checked against that new state's list.
        if (*c.zhzt != e.zhzt) e.zhlb = entry_categories(*c.zhzt).front();
        e.zhzt = *c.zhzt;
    }
    if (c.zhlb) {
        if (!among(entry_categories(e.zhzt), *c.zhlb)) return p.warn(ui::caption::kWarning, msg::not_an_item("存款类别", *c.zhlb)), false;
        e.zhlb = *c.zhlb;
    }
    if (c.fwlx) {
        if (!among(house_type_items(), *c.fwlx)) return p.warn(ui::caption::kWarning, msg::not_an_item("房屋类型", *c.fwlx)), false;
        e.fwlx = *c.fwlx;
    }
    // Each pair links an optional input to the entry field it overwrites. Absent inputs are
    // skipped.
    for (auto [given, field] : {std::pair{&c.dwjc_yjlx, &e.dwjc_yjlx}, {&c.grjc_yjlx, &e.grjc_yjlx}}) {
        if (!*given) continue;
        if (!among(basis_items(), **given)) return p.warn(ui::caption::kWarning, msg::not_an_item("缴存依据", **given)), false;
        *field = **given;
    }
    for (auto [given, field, label] : {std::tuple{&c.dwbl, &e.dwbl, "单位初存比例"}, {&c.dwbje, &e.dwbje, "单位缴存额"},
                                       {&c.grbl, &e.grbl, "个人初存比例"}, {&c.grbje, &e.grbje, "个人缴存额"}}) {
        if (!*given) continue;
        if (!decimal_typed(**given)) return p.warn(ui::caption::kWarning, msg::number_bad(label)), false;
        *field = **given;
    }
    // The refusal is kept outside the transaction's scope, so its message appears only after the
    // rollback.
    std::optional<LineRefusal> refused;
    {
        store::Transaction tx(session.db);
        refused = book.modify_line(ywxh, e);
        if (!refused) {
            BatchBook(session, deposit_kind()).store_batch_totals(pzh);
            tx.commit();
        }
    }
    // Uses inform with the refusal's own caption and icon, unlike the fixed warnings above.
    if (refused) return p.inform(refused->caption, refused->message, refused->icon), false;
    return true;
}

}  // namespace business
