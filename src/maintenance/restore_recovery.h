#pragma once
// Repair at start of a restore that stopped between moving the data directory aside and moving
// the restored one in.
#include <string>

namespace maintenance {

// For every safety copy in the work directory whose data directory is missing, moves the copy
// back. Runs before the start creates anything. Nothing to do is the usual case.
void recover_interrupted_restore(const std::string& data_root);

}  // namespace maintenance
