#pragma once
// Merging the centre's household file (received with everything else) into jbxx_hxxk: the first
// row without a house type is looked at, every row's community and building must exist before
// anything is merged; households are matched by community, building and exact name, new ones
// get the next numbers. The total is area x price rounded to cents. One transaction (a
// savepoint inside a caller's).
#include "exchange/download_reception.h"

namespace registry {

// Throws exchange::MergeRefused with the first fault's message (nothing changed).
exchange::MergeCounts merge_household_rows(ui::Session& session, const store::DbfReader& file);

}  // namespace registry
