#pragma once
// Which deposit accounts a list shows: the account window, its report totals and the account
// chooser build their condition here, so the three always agree. The condition is SQL text with
// ?-numbered parameters; every value is bound, never written into the text.
//
//   registry::AccountFilter f;
//   f.zhlx = "到户";
//   f.zhzt = "定期";
//   auto w = registry::account_where(f);
//   db.prepare("SELECT * FROM jbxx_zhxxk WHERE " + w.sql + " ORDER BY zhbh");  // bind w.params
#include <optional>
#include <string>
#include <vector>

#include "ui/sql_value.h"

namespace registry {

struct AccountFilter {
    // Stored names ("到户", "定期", "三个月定期存款"); empty: all.
    std::string zhlx, zhzt, zhlb;
    // The owner by number; nullopt: any.
    std::optional<long long> xqbh, zbh, hbh;
    // The owner by the names the account carries (xqmc, zmc, hmc); empty: any.
    std::string xqmc, zmc, hmc;
};

struct AccountWhere {
    std::string sql;  // "zhbh >= 0 AND zhlx = ?1 ..."
    ui::SqlValues params;
};

// The condition for `filter`; its parameters are numbered from `first_param`.
AccountWhere account_where(const AccountFilter& filter, int first_param = 1);

// The items of the radio groups rgZHLX, rgZHZT and rgZHLB, first the one meaning all.
const std::vector<std::string>& account_type_items();
const std::vector<std::string>& account_state_items();
const std::vector<std::string>& account_category_items();
// The stored name of a radio item: "三月定期" -> "三个月定期存款", "一年定期" -> "一年定期存款",
// "全部"/"全部存款" -> "". Stored names pass unchanged; nullopt for anything else.
std::optional<std::string> account_type_name(const std::string& item);
std::optional<std::string> account_state_name(const std::string& item);
std::optional<std::string> account_category_name(const std::string& item);

}  // namespace registry
