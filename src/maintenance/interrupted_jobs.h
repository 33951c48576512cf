#pragma once
// What a backup, restore or import stopped by a crash or a kill left in the data root is finished
// or undone at the next start, before the tables open, while no other program works in the root:
// - a data directory moved aside as the safety copy goes back when the directory is missing; a
//   safety copy beside a data directory (the swap had ended, its clean-up was cut) is removed;
// - a backup set caught between its two moves is completed when whole, else rolled back;
// - the work and staging folders (tempabc.*, tempmig.*) are removed.
#include <string>
#include <vector>

namespace maintenance {

// One line per repair, for the log; empty when there was nothing to do (the usual case).
std::vector<std::string> recover_interrupted_jobs(const std::string& data_root);

}  // namespace maintenance
