#include "business/deposit/deposit_line_flows.h"

#include "base/app_state.h"
#include "business/voucher/line_messages.h"
#include "business/voucher/lines.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {
namespace {

constexpr const char* kFirstDeposit = "初存";

struct Line {
    long long zhbh = 0;
    std::string zh, jczt;
};

std::optional<Line> read_line(store::Database& db, long long pzh, long long ywxh) {
    auto st = db.prepare("SELECT zhbh, zh, jczt FROM ywcl_jcpzk2 WHERE pzh = ?1 AND ywxh = ?2");
    st.bind(1, std::int64_t(pzh)).bind(2, std::int64_t(ywxh));
    if (!st.step()) return std::nullopt;
    return Line{st.integer(0), st.text(1), st.text(2)};
}

// The bank account number of account `zhbh`; nullopt when there is no such account.
std::optional<std::string> account_yhzh(store::Database& db, long long zhbh) {
    auto st = db.prepare("SELECT yhzh FROM jbxx_zhxxk WHERE zhbh = ?1");
    st.bind(1, std::int64_t(zhbh));
    if (!st.step()) return std::nullopt;
    return st.text(0);
}

// Whether any line other than (pzh, ywxh) names account `zhbh`: deposits, withdrawals, transfers.
bool named_elsewhere(store::Database& db, long long zhbh, long long pzh, long long ywxh) {
    auto st = db.prepare(
        "SELECT 1 FROM ywcl_jcpzk2 WHERE zhbh = ?1 AND NOT (pzh = ?2 AND ywxh = ?3)"
        " UNION ALL SELECT 1 FROM ywcl_zqpzk2 WHERE zhbh = ?1"
        " UNION ALL SELECT 1 FROM ywcl_zcpzk2 WHERE zcckbh = ?1 OR zrckbh = ?1 LIMIT 1");
    st.bind(1, std::int64_t(zhbh)).bind(2, std::int64_t(pzh)).bind(3, std::int64_t(ywxh));
    return st.step();
}

}  // namespace

bool delete_deposit_line(ui::Session& session, long long pzh, long long ywxh) {
    ui::Prompter& p = session.prompter;
    const auto line = read_line(session.db, pzh, ywxh);
    if (!line) {
        p.warn(ui::caption::kWarning, msg::kNoSuchLine);
        return false;
    }
    const auto yhzh = account_yhzh(session.db, line->zhbh);
    // The account goes with the line that opened it, unless the centre's account file has since
    // given its number to another account.
    const bool take_account = yhzh && line->jczt == kFirstDeposit && *yhzh == line->zh;
    if (take_account && named_elsewhere(session.db, line->zhbh, pzh, ywxh)) {
        p.warn(ui::caption::kWarning, msg::account_still_used(line->zhbh));
        return false;
    }
    const std::string question = yhzh ? msg::ask_delete_line(ywxh) : msg::ask_delete_orphan_line(line->zhbh);
    if (!p.ask(msg::kDeleteCaption, question, false)) return false;
    std::vector<std::pair<std::string, long long>> account;
    if (take_account) account.push_back({"DELETE FROM jbxx_zhxxk WHERE zhbh = ?1", line->zhbh});
    return delete_line_row(session, deposit_kind(), pzh, ywxh, account);
}

}  // namespace business
