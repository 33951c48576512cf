#pragma once
// The deposit part of the lines window's 删除, after the checks every kind shares (business/voucher/lines.h).
#include <optional>

namespace ui {
struct Session;
}

namespace business {

// Deletes line `ywxh` of batch `pzh` after its question: "确定要删除…" when the line's account
// exists, "…不存在！是否仍然删除该笔小流水？" when it is gone. A first deposit (初存) takes its
// account along only when the account is still the one it opened (same bank account number);
// while other deposit, withdrawal or transfer lines name that account, nothing is deleted. Line
// and account go in one transaction. True when the line was deleted.
bool delete_deposit_line(ui::Session& session, long long pzh, long long ywxh);

}  // namespace business
