#pragma once
// The household window's flows and field arithmetic; UI-free, so palvorctl and tests run them too.
#include <array>
#include <optional>
#include <string>

#include "registry/household_registry.h"

namespace ui {
struct Session;
}

namespace registry {

// Asks "确定要删除编号为“n”的户信息吗？" and deletes; accounts of the household stay.
bool delete_household(ui::Session& session, long long hbh);

// Asks for the value of the sort key and finds the first matching listed household; nullopt
// after a message (or when the user cancelled).
std::optional<long long> search_household(ui::Session& session, HouseholdSort sort, const HouseholdFilter& filter);

// 组合分户名称: entrance, then "-" floor, then "-" room, each trimmed; a part is added only
// while every earlier one is present ("2", "", "501" -> "2").
std::string compose_household_name(const std::string& dyh, const std::string& cg, const std::string& fh);

// Leaving an amount field: empty fields "0", then all four in "0.00".
void normalise_amounts(std::array<std::string, 4>& amounts);
// Entering the total: as normalise_amounts, then a total not above 0 becomes area × price in
// "0.00" (the cost price takes no part). A positive total is kept.
void propose_total(std::array<std::string, 4>& amounts);

}  // namespace registry
