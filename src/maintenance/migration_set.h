#pragma once
// An older installation given as a backup set: checked and unpacked into a staging folder of its
// own (the backup taken before the import clears the shared work directory), never written.
#include <filesystem>
#include <string>

namespace maintenance {

// True when `source` is a set: a folder holding the information file, or a file in one.
bool is_backup_set(const std::filesystem::path& source);

// Unpacks the set at `source` into `staging` (emptied first) and returns the unpacked folder the
// set was made of. Throws palvor::Error with the user's sentence when the set is incomplete,
// unreadable or cannot be unpacked.
std::filesystem::path unpack_old_set(const std::filesystem::path& data_root, const std::filesystem::path& source,
                                     const std::filesystem::path& staging);

}  // namespace maintenance
