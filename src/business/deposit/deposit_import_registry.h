#pragma once
// The registry as the import's pass 2 fills it: the community, building and household of a
// record found by name and brought up to date from it, or added with the next number. Runs in
// the import's transaction.
#include <optional>

#include "registry/building_registry.h"
#include "registry/community_registry.h"
#include "registry/household_registry.h"
#include "store/sqlite.h"

namespace business {

struct ImportRecord;

class ImportRegistry {
public:
    ImportRegistry(store::Database& db, const palvor::AppState& state);
    ~ImportRegistry();

    long long community(const ImportRecord& r);
    long long building(const ImportRecord& r, long long q);
    long long household(const ImportRecord& r, long long q, long long z);

private:
    store::Database& db_;
    registry::CommunityRegistry communities_;
    registry::BuildingRegistry buildings_;
    registry::HouseholdRegistry households_;
    std::optional<store::Statement> find_community_, update_community_, find_building_, update_building_,
        find_household_, update_household_;
};

}  // namespace business
