/*
 * Sums the sizes of regular files under a path, and keeps a progress bar moving while a job runs
 * on a std::async worker thread. The bar is driven by polling a byte count every 50 ms, and any
 * exception the job threw is rethrown once it has finished.
 */
#include "maintenance/backup_progress.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>

#include "ui/progress.h"

namespace maintenance {

namespace fs = std::filesystem;

std::uintmax_t bytes_under(const fs::path& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return fs::file_size(path, ec);
    std::uintmax_t total = 0;
    // Any error while iterating ends the walk quietly, so the total counts only the files reached
    // before the error.
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code size_ec;
        if (it->is_regular_file(size_ec)) {
            const auto size = it->file_size(size_ec);
            if (!size_ec) total += size;
        }
    }
    return total;
}

void run_with_progress(ui::Progress& progress, long long from, long long to,
                       const std::function<std::uintmax_t()>& written, std::uintmax_t expected,
                       const std::function<void()>& job) {
    auto done = std::async(std::launch::async, job);
    // The span stops one short of `to`. With from 10, to 20 and written() equal to expected, the
    // bar shows 19 until the job ends, and then set(to) gives 20.
    const long long span = std::max(0LL, to - from - 1);
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const double part = expected ? std::min(1.0, double(written()) / double(expected)) : 0.0;
        progress.set(from + static_cast<long long>(part * double(span)));
    }
    done.get();
    progress.set(to);
}

}  // namespace maintenance
