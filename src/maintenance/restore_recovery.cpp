#include "maintenance/restore_recovery.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "maintenance/backup_set.h"

namespace maintenance {

// Runs at start. Each directory in the work directory other than the snapshot and staging folders
// is treated as a safety copy named after a data directory. It is renamed back only when nothing,
// not even a dangling link, stands at that name in the root. A copy whose live directory exists is
// left alone.
void recover_interrupted_restore(const std::string& data_root) {
    const fs::path root(data_root);
    const fs::path work = root / kWorkDirName;
    std::error_code ec;
    if (!fs::is_directory(work, ec)) return;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(work, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != kSnapshotName && name != kStagingName && entry.is_directory(ec)) copies.push_back(entry.path());
    }
    for (const fs::path& copy : copies) {
        const fs::path live = root / copy.filename();
        if (fs::exists(fs::symlink_status(live, ec))) continue;
        std::string why;
        durable_rename(copy, live, why);  // a failure leaves the copy where backup and restore name it
    }
}

}  // namespace maintenance
