#pragma once
// A backup set is assembled beside its directory (X + ".new") and swapped in whole: the old set
// waits as X + ".old" until the new one has its place. A swap cut short is completed or rolled
// back by the next backup of the day, or at the next start.
#include <filesystem>
#include <string>

namespace maintenance {

// The suffixes of the two folders beside a set's directory during its swap.
inline constexpr const char* kFreshSuffix = ".new";
inline constexpr const char* kOldSuffix = ".old";

// Moves the finished set in `fresh` to `dest`, taking along files of the old directory that are
// not part of its set, and removes the old set. Throws palvor::Error.
void replace_set(const std::filesystem::path& fresh, const std::filesystem::path& dest, const std::string& base);

// A whole set: its information file reads and every volume it counts is there.
bool set_is_whole(const std::filesystem::path& dir);

// Completes the swap of `dest` when its new set is whole, else rolls it back to the old set; what
// was done, for the log, or empty when there was nothing to do.
std::string settle_set_swap(const std::filesystem::path& dest);

}  // namespace maintenance
