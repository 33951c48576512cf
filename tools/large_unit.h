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
    // Building accounts of every state (fixed-term ones due and not yet due), fixed-term accounts
    // of every tenth household, and posted withdrawal batches over the households' current accounts.
    bool other_accounts = true;
    int withdrawal_batches = 20;
    int withdrawal_lines_per_batch = 500;
};

void fill_large_unit(store::Database& db, const LargeUnitSize& size);
// One open batch of `lines` lines over the unit's buildings and households, numbered after the
// largest batch; returns its number.
long long add_deposit_batch(store::Database& db, int lines);

// The parts of fill_large_unit beyond the households (large_unit_withdrawals.cpp).
void add_other_accounts(store::Database& db);
void add_posted_withdrawals(store::Database& db, int batches, int lines_per_batch);
// One open withdrawal batch that passes the posting check: `lines` household lines of 1 + 1.5.
long long add_withdrawal_batch(store::Database& db, int lines);

}  // namespace tools
