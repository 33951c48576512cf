#pragma once
// Fills a data root's live tables with a large, consistent unit: communities, buildings,
// households, accounts and deposit vouchers. Used by benchmarks and volume tests.
namespace store {
class Database;
}

namespace tools {

struct LargeUnitSize {
    int households = 100000;
    int households_per_building = 50;
    int buildings_per_community = 20;
    int lines_per_household = 2;  // deposit voucher lines
    int lines_per_batch = 500;
    // Lines of one more batch, not posted, that passes the posting check: every fifth line into
    // a building account it opens (初存), the others into household accounts (续存).
    int deposit_batch_lines = 0;
};

void fill_large_unit(store::Database& db, const LargeUnitSize& size);
// One open batch of `lines` lines over the unit's buildings and households, numbered after the
// largest batch; returns its number.
long long add_deposit_batch(store::Database& db, int lines);

}  // namespace tools
