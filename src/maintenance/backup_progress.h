#pragma once
// Long steps of backup and restore (snapshot, packing, unpacking) run on a worker thread while
// the progress keeps being shown and moves with the bytes written so far.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace ui {
class Progress;
}

namespace maintenance {

// Runs `job` on a worker thread; meanwhile the progress moves from `from` towards `to` as
// `written()` grows towards `expected` (never reaching `to` before the job ends). Rethrows what
// the job threw.
void run_with_progress(ui::Progress& progress, long long from, long long to,
                       const std::function<std::uintmax_t()>& written, std::uintmax_t expected,
                       const std::function<void()>& job);

// Bytes of the regular files under a path (a file itself counts as its size).
std::uintmax_t bytes_under(const std::filesystem::path& path);

}  // namespace maintenance
