#pragma once
// Reading one table of an older installation into live-column values (shared by the check and
// the import, so both read the same).
#include <filesystem>
#include <functional>
#include <vector>

#include "maintenance/migration.h"

namespace store {
struct TableDef;
}

namespace maintenance {

// One value per catalogue column, in catalogue order; sort keys carry their bytes as Text.
using MigratedRow = std::vector<MigratedValue>;

// Reads `def`'s table from `folder`, appending every problem; `sink` (may be empty) receives each
// row that converted whole.
MigrationTable read_old_table(const std::filesystem::path& folder, const store::TableDef& def,
                              std::vector<MigrationProblem>& problems,
                              const std::function<void(const MigratedRow&)>& sink);

}  // namespace maintenance
