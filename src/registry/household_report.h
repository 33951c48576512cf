#pragma once
// The household list "户  信  息  表": A4 landscape, 20 rows a page, the list's own filter and order.
#include <memory>
#include <optional>
#include <string>

#include "registry/household_registry.h"
#include "ui/report/paged_list_report.h"

namespace registry {

// The list's choice as its header prints it: the numbers and the texts of the two choice lists.
struct HouseholdChoice {
    HouseholdFilter filter;
    std::string xqmc;  // "所有下属小区" or the community's name
    std::string zmc;   // "所有下属幢" or the building's name
};

// The choice the household window makes for typed numbers: an unknown community means all
// communities, and a building counts only inside the chosen community.
HouseholdChoice household_choice(store::Database& db, std::optional<long long> xqbh, std::optional<long long> zbh);

std::unique_ptr<ui::report::PagedListReport> make_household_report(store::Database& db, const palvor::AppState& state,
                                                                   HouseholdSort sort, const HouseholdChoice& choice);

}  // namespace registry
