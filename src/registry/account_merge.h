#pragma once
// The centre's account file replaces jbxx_zhxxk. Every row is checked first, in file order,
// stopping at the first fault (number, duplicate number, duplicate bank account, type, state,
// state/category pair); then the old accounts are deleted and the file's written with their
// codes translated and their owners found by name. One transaction (a savepoint inside a
// caller's): a refusal or an error keeps every old account.
#include <string>

#include "exchange/download_reception.h"

namespace registry {

// The merge of the reception "ckzhxx": returns the success message; throws
// exchange::MergeRefused with the first fault's message (nothing changed).
std::string merge_accounts(ui::Session& session, const store::DbfReader& file);
struct AccountMergeOptions {
    // The receive-all also refuses an account whose community, building or household (by its
    // type) the registry lacks; a receive button stores such an owner's number as 0.
    bool check_owners = false;
};
exchange::MergeCounts merge_account_rows(ui::Session& session, const store::DbfReader& file,
                                         const AccountMergeOptions& options = {});

// "接收账户信息成功！共更新账户信息n条！…(其中添加a条，修正c条)"
std::string account_success_text(const exchange::MergeCounts& counts);

// The centre's codes as stored; "" where a code is not one of the centre's.
std::string account_type(const std::string& code);       // first letter, any case: "h" -> "到户"
std::string account_state(const std::string& ckzt);      // "dq" -> "定期"
std::string account_category(const std::string& cklb);   // "wxjj_10" -> "一年定期存款"
std::string certificate_flag(const std::string& code);   // "yff" -> "已发放"
std::string deposit_basis(const std::string& code);      // "abl" -> "按比例", "abz" -> "按标准"

}  // namespace registry
