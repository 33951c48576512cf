#pragma once
// The queries behind the choosers: the account chooser's list from its preset, and the result
// values of a chosen row read by its key.
#include <optional>
#include <string>

#include "registry/choosers.h"

namespace store {
class Database;
}

namespace registry {

// The account chooser's list: the names filter only for the types that own them (a community for
// 到小区, 到幢 and 到户; a building for 到幢 and 到户; a household for 到户), in key order. Choices
// given as radio captions ("一年定期") read as their stored names.
ChooserQuery account_chooser_query(const AccountPreset& preset);

// The key column of a chooser's table ("xqbh", "zbh", "hbh", "zhbh") and the table.
const char* chooser_key(ChooserKind kind);
const char* chooser_table(ChooserKind kind);

// Whether `query` lists at least one row.
bool query_has_rows(store::Database& db, const ChooserQuery& query);
// Whether `query` lists the row whose key is `key`.
bool query_lists_key(store::Database& db, ChooserKind kind, const ChooserQuery& query, long long key);

// The result values of the row with that key; nullopt when there is none.
std::optional<CommunityResult> read_community_result(store::Database& db, long long xqbh);
std::optional<BuildingResult> read_building_result(store::Database& db, long long zbh);
std::optional<HouseholdResult> read_household_result(store::Database& db, long long hbh);
std::optional<AccountResult> read_account_result(store::Database& db, long long zhbh);

}  // namespace registry
