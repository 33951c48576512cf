#pragma once
// The deposit accounts as the account window lists them (jbxx_zhxxk, read only): the ten sort
// orders, the list query over a filter, and the search among the listed rows. UI-free.
#include <optional>
#include <string>

#include "registry/account_filter.h"

namespace store {
class Database;
}
namespace ui {
struct Session;
}

namespace registry {

enum class AccountSort {
    ByNumber,
    ByBankAccount,
    ByTypeState,
    ByStateType,
    ByBalance,
    ByUnitInterest,
    ByPersonalInterest,
    ByOpeningDate,
    ByValueDate,
    ByMaturityDate
};
inline constexpr int kAccountSortCount = 10;

// "帐户编号", "银行帐号", "类型状态", … "到期日期".
const char* account_sort_caption(AccountSort sort);
// The sort whose caption is `caption`; nullopt when none.
std::optional<AccountSort> account_sort_of(const std::string& caption);

// The listed columns in the grid's order (wdzbj last, hidden by the window).
extern const char* const kAccountListColumns;

// The list: the filtered accounts in the sort's order (texts in pinyin order, ties by number).
// Its parameters are account_where(filter).params.
std::string account_list_sql(AccountSort sort, const AccountFilter& filter);
// " ORDER BY …" of a sort.
std::string account_order_by(AccountSort sort);

// The input mode of the search dialog for a sort: 0 digits, 1 decimal, 2 any text.
int account_search_mode(AccountSort sort);

struct AccountSearchResult {
    std::optional<long long> zhbh;
    std::string message;  // set when refused or not found
};
// The first listed account whose sort column equals `text` (amounts to the cent).
AccountSearchResult search_accounts(store::Database& db, AccountSort sort, const AccountFilter& filter,
                                    const std::string& text);

// Asks "请输入要查找的“…”：" and finds the first listed match; nullopt after its message
// (caption "警告", error icon) or when the user cancelled.
std::optional<long long> search_account(ui::Session& session, AccountSort sort, const AccountFilter& filter);

}  // namespace registry
