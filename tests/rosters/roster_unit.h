#pragma once
// The roster fixture in a started data root, and a deposit roster built over a batch range.
#include <filesystem>
#include <memory>
#include <string>

#include "roster_fixture.h"
#include "rosters/roster.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

namespace roster_test {

struct Unit {
    testing_support::DataRoot root;

    explicit Unit(bool fixture = true) {
        if (fixture) tools::fill_roster_fixture(root.db);
        store::load_unit_identity(root.state, root.db);
    }
    std::filesystem::path tables(const std::string& file) const { return std::filesystem::path(root.state.tables_dir) / file; }
    std::filesystem::path emptydb(const std::string& file) const {
        return std::filesystem::path(root.state.emptydb_dir) / file;
    }
    // A deposit roster over batches from..to, built.
    std::unique_ptr<rosters::Roster> deposit(const std::string& from = "1", const std::string& to = "9") {
        auto r = std::make_unique<rosters::Roster>(root.session, rosters::deposit_roster());
        rosters::Range range;
        range.from = from;
        range.to = to;
        r->build(range);
        return r;
    }
};

}  // namespace roster_test
