/*
 * Carries out the command-line add-lines and modify-line commands for withdrawal lines by driving
 * WithdrawalLineBook as the dialog would. open_batch refuses early when the batch cannot be
 * changed. The work then runs inside one transaction that also refreshes the batch totals through
 * BatchBook. That transaction is committed only when every save succeeds, and results are reported
 * through the session's prompter afterwards.
 */
#include "business/withdrawal/withdrawal_line_commands.h"

#include "base/app_state.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/batch_messages.h"
#include "business/voucher/entry_messages.h"
#include "business/voucher/line_items.h"
#include "business/voucher/lines.h"
#include "business/voucher/lines_file.h"
#include "business/voucher/voucher_kind.h"
#include "business/withdrawal/withdrawal_line_book.h"
#include "business/withdrawal/withdrawal_messages.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/session.h"

namespace business {
namespace {

// Required columns of the lines file; fhxm feeds the household name and zh feeds the bank account.
// kOptional columns may be absent.
const std::vector<std::string> kColumns = {"zhlx", "zhzt", "zhlb", "xqmc", "zmc", "fhxm", "zhbh",
                                           "zh",   "zqbj_dw", "zqbj_gr", "zqbj_lx"};
const std::vector<std::string> kOptional = {"ywxh", "zzrq", "zqrq"};

// The batch open for changes, else its refusal shown.
bool open_batch(ui::Session& session, long long pzh, const char* posted_text) {
    ui::Prompter& p = session.prompter;
    if (!session.state.received_all) return p.warn(ui::caption::kWarning, ui::msg::kNotReceived), false;
    const auto batch = batch_header(session.db, withdrawal_kind(), pzh);
    if (!batch) return p.warn(ui::caption::kWarning, msg::no_batch(withdrawal_kind().batch_table_title, pzh)), false;
    if (batch->posted()) return p.warn(ui::caption::kWarning, posted_text), false;
    return true;
}

// A row as the dialog would hold it: lists keep only what they offer, disabled fields stay as
// preset.
WithdrawalEntry entry_of_row(WithdrawalLineBook& book, const LineValues& v) {
    // Starts from the dialog's proposal, so the line number, dates and figures get their defaults.
    // Optional columns replace these only when they are present and non-empty.
    WithdrawalEntry e = book.proposal();
    auto offered = [&](const std::string& value, const std::vector<std::string>& items) {
        return among(items, value) ? value : std::string();
    };
    // A value not offered by the list becomes empty, which check_fields then refuses. zhlb is
    // matched against the categories of the state already filtered, so an unknown state also
    // empties the category.
    e.zhlx = offered(v.at("zhlx"), entry_type_items());
    e.zhzt = offered(v.at("zhzt"), {"活期", "定期"});
    e.zhlb = offered(v.at("zhlb"), entry_categories(e.zhzt));
    e.xqmc = v.at("xqmc");
    e.zmc = v.at("zmc");
    e.zhbh = v.at("zhbh");
    e.yhzh = v.at("zh");
    e.dwbje = v.at("zqbj_dw");
    // As in the dialog, only 到户 rows take a household name and personal and interest amounts;
    // other rows keep the proposal's empty name and "0".
    if (e.zhlx == kToHousehold) {
        e.hmc = v.at("fhxm");
        e.grbje = v.at("zqbj_gr");
        e.lxbje = v.at("zqbj_lx");
    }
    for (auto [column, field] : {std::pair{"ywxh", &e.ywxh}, {"zzrq", &e.zzrq}, {"zqrq", &e.zqrq}})
        if (auto at = v.find(column); at != v.end() && !at->second.empty()) *field = at->second;
    return e;
}

}  // namespace

// Returns the number of rows added, or nullopt once anything has been refused.
std::optional<long long> add_withdrawal_lines(ui::Session& session, long long pzh, const std::string& csv) {
    ui::Prompter& p = session.prompter;
    if (!open_batch(session, pzh, msg::kPostedNoAdd)) return std::nullopt;
    std::vector<LineValues> rows;
    if (auto wrong = read_lines_file(csv, kColumns, kOptional, rows)) return p.warn(ui::caption::kWarning, *wrong), std::nullopt;
    std::vector<LineWarning> warnings;
    std::optional<LineRefusal> refused;
    long long failed_row = 0;
    {
        store::Transaction tx(session.db);
        WithdrawalLineBook book(session, pzh);
        // Stops at the first refused row, and nothing is committed, so no row of the file is kept.
        // Row numbers in messages start at 1.
        for (std::size_t r = 0; r < rows.size() && !refused; ++r) {
            WithdrawalEntry e = entry_of_row(book, rows[r]);
            WithdrawalSave saved = book.save_line(e);
            for (LineWarning& w : saved.warnings)
                warnings.push_back({w.caption, row_refusal(static_cast<long long>(r + 1), w.message)});
            if (saved.refusal) {
                refused = saved.refusal;
                failed_row = static_cast<long long>(r + 1);
            }
        }
        if (!refused) {
            // Batch totals are stored in the same transaction before commit, so the lines and the
            // totals land together.
            BatchBook(session, withdrawal_kind()).store_batch_totals(pzh);
            tx.commit();
        }
    }
    if (refused) return p.inform(refused->caption, row_refusal(failed_row, refused->message), refused->icon), std::nullopt;
    // Collected warnings are shown only after a successful commit; a refusal shows just the
    // refusal.
    for (const LineWarning& w : warnings) p.warn(w.caption, w.message);
    return static_cast<long long>(rows.size());
}

bool modify_withdrawal_line(ui::Session& session, long long pzh, long long ywxh, const WithdrawalChanges& c) {
    ui::Prompter& p = session.prompter;
    if (!open_batch(session, pzh, msg::kPostedNoModifyLine)) return false;
    WithdrawalSave saved;
    {
        store::Transaction tx(session.db);
        WithdrawalLineBook book(session, pzh);
        auto stored = book.entry_of(ywxh);
        if (!stored) {
            saved.refusal = LineRefusal{LineRefusal::None, ui::caption::kWarning, ui::Icon::Warning,
                                        msg::withdrawal_line_gone(pzh, ywxh)};
        } else {
            WithdrawalEntry e = stored->entry;
            // Only the amounts given in the changes replace the stored ones; any amount not given
            // keeps its stored value.
            for (auto [given, field] : {std::pair{&c.unit, &e.dwbje}, {&c.personal, &e.grbje}, {&c.interest, &e.lxbje}})
                if (*given) *field = **given;
            saved = book.modify_line(ywxh, e);
            if (saved.saved()) {
                BatchBook(session, withdrawal_kind()).store_batch_totals(pzh);
                tx.commit();
            }
        }
    }
    // Warnings are shown even when the modification was refused.
    for (const LineWarning& w : saved.warnings) p.warn(w.caption, w.message);
    if (saved.refusal) return p.inform(saved.refusal->caption, saved.refusal->message, saved.refusal->icon), false;
    return true;
}

}  // namespace business
