#pragma once
// Withdrawal lines (ywcl_zqpzk2): the entry dialog's account resolution, its leave checks and its
// 保存, shared with palvorctl add-lines/modify-line. UI-free. A line names the first account
// (lowest zhbh) of its place, type, state and category, resolved again at every save whatever
// was typed; its amounts are checked against that account's principals, capitalised interest and
// balance, as decimals. Nothing here writes an account. A refusal changes nothing; warnings (a
// fixed-term account not yet due) are returned for the caller to show, never shown inside a
// transaction.
//
//   business::WithdrawalLineBook book(session, pzh);
//   business::WithdrawalEntry e = book.proposal();
//   e.xqmc = "阳光小区"; e.zmc = "1幢"; e.dwbje = "100";
//   auto r = book.save_line(e);  // r.warnings, then r.refusal or the line saved
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "business/voucher/line_place.h"
#include "business/voucher/line_refusal.h"

namespace ui {
struct Session;
}

namespace business {

// The dialog's fields as typed (texts, as the controls hold them).
struct WithdrawalEntry {
    std::string ywxh, zzrq;
    std::string zhlx, zhzt, zhlb;  // type, state, category; empty: none selected
    std::string zqrq;              // the withdrawal date
    std::string xqmc, zmc, hmc;
    std::string zhbh, yhzh;                // the account
    std::string dwbje, grbje, lxbje;       // unit, personal and interest amounts
    std::string zhdwbj, zhgrbj, zhgblx, zhye;  // the account's figures as shown
    std::string jczt;                      // "销户支取", "部分支取" or empty
};

// A message to show that does not stop the flow.
struct LineWarning {
    std::string caption;
    std::string message;
};

struct WithdrawalSave {
    std::vector<LineWarning> warnings;
    std::optional<LineRefusal> refusal;
    bool saved() const { return !refusal; }
};

class WithdrawalLineBook {
public:
    WithdrawalLineBook(ui::Session& session, long long pzh);
    ~WithdrawalLineBook();
    WithdrawalLineBook(const WithdrawalLineBook&) = delete;
    WithdrawalLineBook& operator=(const WithdrawalLineBook&) = delete;

    long long pzh() const { return pzh_; }
    LinePlace& place() { return place_; }
    long long next_ywxh();

    // 新增: next number, today (line and withdrawal date), 到幢, 活期/活期存款, amounts and figures "0".
    WithdrawalEntry proposal();
    // 修改: the stored line with its place's names and its account's figures ("0" when the account
    // is gone); nullopt when the batch has no such line.
    struct Stored {
        WithdrawalEntry entry;
        long long xqbh = 0, zbh = 0, hbh = 0;
    };
    std::optional<Stored> entry_of(long long ywxh);

    // The account of the entry's place, type, state and category (the first); nullopt when none.
    // `not_due` is set when it is a fixed-term account whose due date is after today.
    struct Resolved {
        AccountSeen account;
        bool not_due = false;
    };
    std::optional<Resolved> resolve(const WithdrawalEntry& e);
    // Writes the resolved account into the entry's account fields and figures.
    static void show_account(WithdrawalEntry& e, const AccountSeen& a);

    // Leaving the unit amount, and leaving the personal or interest amount: the limits against the
    // figures shown and the state from the amounts and the balance. Empty amounts and figures
    // become "0" first.
    std::optional<LineRefusal> unit_left(WithdrawalEntry& e);
    std::optional<LineRefusal> other_left(WithdrawalEntry& e, bool interest);

    // 保存 in create mode: resolution with message (the line books the first matching account,
    // whatever was typed), the field checks, the limits again against that account, the registry
    // numbers and the account comparison, then the line, in one transaction.
    WithdrawalSave save_line(WithdrawalEntry& e);
    // 保存 in modify mode: resolution with message, the limits again, then the three amounts of
    // line `ywxh` (a 到幢 line keeps personal and interest 0). State and account stay.
    WithdrawalSave modify_line(long long ywxh, WithdrawalEntry& e);

private:
    struct Amounts;
    std::optional<LineRefusal> resolve_for_save(WithdrawalEntry& e, WithdrawalSave& out);
    std::optional<LineRefusal> limits(const WithdrawalEntry& e, const Amounts& a);
    std::optional<LineRefusal> check_fields(WithdrawalEntry& e);
    ui::Session& session_;
    long long pzh_;
    LinePlace place_;
};

// The withdrawal state from the amounts' sum and the balance: "销户支取" when the sum is within
// 0.01 of the balance, "部分支取" when below it, unchanged (nullopt) when 0.01 or more above it.
std::optional<std::string> withdrawal_state(double sum, double balance);

}  // namespace business
