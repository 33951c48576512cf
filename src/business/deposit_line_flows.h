#pragma once
// The flows of the lines window that palvorctl runs too: 删除 and 查找. UI-free apart from the
// prompter.
#include <optional>

#include "business/deposit_lines.h"

namespace ui {
struct Session;
}

namespace business {

// Deletes line `ywxh` of batch `pzh` after its question: "确定要删除…" when the line's account
// exists, "…不存在！是否仍然删除该笔小流水？" when it is gone. A posted batch is refused. A first
// deposit (初存) takes its account along only when the account is still the one it opened (same
// bank account number); while other deposit, withdrawal or transfer lines name that account,
// nothing is deleted. Line and account go in one transaction. True when the line was deleted.
bool delete_deposit_line(ui::Session& session, long long pzh, long long ywxh);

// 查找: asks for a value of the sort item and returns the ywxh of the first listed line holding
// it (类型状态 tries type, then state, then category; 状态类型 state, category, type); nullopt
// after the bad-input or not-found message, or when the user cancelled.
std::optional<long long> search_deposit_line(ui::Session& session, long long pzh, const LineFilter& filter,
                                             LineSort sort);

}  // namespace business
