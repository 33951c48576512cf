#pragma once
// The deposit roster's forms: the roster of the chosen account level and the 交存书.
#include <memory>

#include "rosters/roster_kind.h"

namespace rosters {

RosterOutcome deposit_roster_form(Roster& roster);
std::shared_ptr<const ui::report::Document> deposit_certificate(Roster& roster);

// "活期存款" -> "活期", "一年定期存款" -> "一年", …; other categories unchanged.
std::string short_category(const std::string& category);

}  // namespace rosters
