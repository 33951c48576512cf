#pragma once
// Saving deposit lines (ywcl_jcpzk2) and the accounts their first deposits open (jbxx_zhxxk):
// the entry dialog's 保存, palvorctl add-lines/modify-line and the deposit import share it.
// UI-free. save_line runs the field checks, the registry numbers and the account checks, opens
// the account of a first deposit and writes the line, all in one transaction; a refusal names
// its field, caption, icon and text and changes nothing (the caller shows it). Statements are
// prepared once per book, so a caller saving many lines keeps one book.
//
//   business::DepositLineBook book(session, pzh);
//   business::LineEntry e = book.proposal();
//   e.xqmc = "阳光小区"; e.zmc = "1幢"; e.dwbje = "100"; e.zhbh = "7"; e.yhzh = "XKH1000007";
//   if (auto r = book.save_line(e)) prompter.inform(r->caption, r->message, r->icon);
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "business/voucher/line_items.h"
#include "business/voucher/line_refusal.h"
#include "ui/prompter.h"

namespace ui {
struct Session;
}

namespace business {

class LinePlace;

inline constexpr const char* kFirstDeposit = "初存";
inline constexpr const char* kContinuedDeposit = "续存";

// The dialog's fields as typed (texts, as the controls hold them).
struct LineEntry {
    std::string ywxh, zzrq;
    std::string zhlx, zhzt, zhlb;  // type, state, category; empty: none selected
    std::string ll;                // the interest rate field, written to a new account
    std::string skrq;
    std::optional<std::string> fwlx;  // house type; nullopt: none selected ("" is the empty fifth item)
    std::string xqmc, zmc, hmc;       // community, building and household names
    std::string dwjc_yjlx, dwbl, dwbje;
    std::string grjc_yjlx, grbl, grbje;
    std::string zhbh, yhzh;  // account number and bank account
    std::string jczt;        // "初存", "续存" or empty, as the account look-up left it
};

// A new account row; the columns the line does not give are "未发放", 0 and empty dates.
struct AccountRow {
    long long zhbh = 0;
    std::string yhzh, zhlx, zhzt, zhlb, fwlx;
    long long xqbh = 0, zbh = 0, hbh = 0;
    std::string xqmc, zmc, hmc;
    std::string dwjc_yjlx, grjc_yjlx;
    double dwbl = 0, dwbje = 0, grbl = 0, grbje = 0, ll = 0;
    std::string khrq;
    std::string qxrq;  // value date: empty from the entry, the opening date from the import
};

// A line row; pzlx "缴存", jbjgbh and dwdjh of the unit are added on insert. hbh is 0 for 到幢.
struct LineRow {
    long long ywxh = 0;
    std::string zzrq, zhlx, zhzt, zhlb, fwlx;
    long long zhbh = 0;
    std::string zh, jczt, skrq;
    long long xqbh = 0, zbh = 0, hbh = 0;
    std::string dwjc_yjlx, grjc_yjlx;
    double dwbl = 0, dwbje = 0, grbl = 0, grbje = 0;
};

class DepositLineBook {
public:
    DepositLineBook(ui::Session& session, long long pzh);
    ~DepositLineBook();
    DepositLineBook(const DepositLineBook&) = delete;
    DepositLineBook& operator=(const DepositLineBook&) = delete;

    long long pzh() const { return pzh_; }
    // The name and account look-ups, prepared once with the book.
    LinePlace& place();

    // The batch's largest line number + 1, or 1.
    long long next_ywxh();
    bool line_exists(long long ywxh);
    // The largest account number + 1, or 1; its bank account "XKH" + (n + 1000000).
    long long next_zhbh();
    static std::string new_bank_account(long long zhbh);
    // The interest rate of a category in the general format, "0" when it has none.
    std::string rate(const std::string& category);

    // A new line as 新增 presets it: next number, today, 到幢, 活期/活期存款 and its rate,
    // 按比例 and 0 on both sides, 房改房.
    LineEntry proposal();
    // Line `ywxh` as the modify walk presets it: its entry (names from the registry by number, a
    // missing row giving an empty name; the rate of its account), the numbers of its place and its
    // account's balance; nullopt when the batch has no such line.
    struct StoredEntry {
        LineEntry entry;
        long long xqbh = 0, zbh = 0, hbh = 0;
        double ye = 0;
    };
    std::optional<StoredEntry> entry_of(long long ywxh);

    // 保存 in create mode. On success the line (and for a first deposit its account) is stored
    // and e.jczt tells which; the entry keeps the values the dialog shows after the checks (empty
    // amounts "0", a 到幢 line's household and personal fields cleared).
    std::optional<LineRefusal> save_line(LineEntry& e);
    // 保存 in modify mode: state, category, house type, bases, ratios and amounts of line `ywxh`
    // (a 到幢 line keeps an empty personal basis and 0). A first deposit carries the change to the
    // account it opened (amounts by difference, after the uniqueness test for a new state or
    // category). One transaction.
    std::optional<LineRefusal> modify_line(long long ywxh, LineEntry& e);

    // The uniqueness test of a new account: the A or B text, nullopt when the account may be opened.
    std::optional<std::string> account_taken(const std::string& zhlx, const std::string& zhzt,
                                             const std::string& xqmc, const std::string& zmc,
                                             const std::string& hmc, long long except_zhbh = 0);

    // Unchecked writes for callers that have checked (the import); they run in the caller's
    // transaction. add_to_account adds to ye, dwbje and grbje, each sum stored as its
    // 15-significant-digit decimal.
    void insert_account(const AccountRow& a);
    void add_to_account(long long zhbh, double dwbje, double grbje);
    void insert_line(const LineRow& l);

private:
    struct Statements;
    struct Typed;
    std::optional<LineRefusal> check_fields(LineEntry& e, Typed& t);
    std::optional<LineRefusal> check_place(LineEntry& e, Typed& t);
    std::optional<LineRefusal> check_account(LineEntry& e, const Typed& t, bool& opens);
    std::optional<LineRefusal> carry_to_account(long long ywxh, const LineEntry& e, const Typed& t);
    ui::Session& session_;
    long long pzh_;
    std::unique_ptr<Statements> st_;
};

}  // namespace business
