/*
 * Runs three repairs in a fixed order at start-up. First, safety copies in the work directory are
 * settled against the live data; next, each backup set with a fresh or old sibling goes to
 * settle_set_swap; last, every tempabc.* and tempmig.* directory in the root is removed. Each step
 * runs inside attempt, so an exception becomes a log line and the later steps still run.
 */
#include "maintenance/interrupted_jobs.h"

#include <filesystem>
#include <functional>
#include <set>
#include <system_error>

#include "base/errors.h"
#include "maintenance/backup_set.h"
#include "maintenance/messages.h"
#include "maintenance/set_swap.h"
#include "store/directory_tools.h"

namespace maintenance {

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_staging_name(const std::string& name) {
    // A prefix test, since rfind at position 0 can match only at the start: "tempabc.000" and
    // "tempmig.001" match, while "x_tempabc.000" does not.
    return name.rfind("tempabc.", 0) == 0 || name.rfind("tempmig.", 0) == 0;
}

// Safety copies first: a missing data directory comes back; beside a present one the copy is
// what a finished swap no longer needs. False when a copy must stay (it could not be moved back).
bool settle_safety_copies(const fs::path& root, const fs::path& work, std::vector<std::string>& done) {
    std::error_code ec;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(work, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != kSnapshotName && name != kStagingName && entry.is_directory(ec)) copies.push_back(entry.path());
    }
    bool all_settled = true;
    for (const fs::path& copy : copies) {
        const fs::path live = root / copy.filename();
        std::string why;
        // symlink_status makes even a dangling link at the live path count as present, so the
        // rename never lands on it.
        if (!fs::exists(fs::symlink_status(live, ec))) {
            if (durable_rename(copy, live, why))
                done.push_back(msg::data_put_back(live.filename().string()));
            else
                all_settled = false;  // left where backup and restore name it
            continue;
        }
        store::remove_tree(copy);
        done.push_back(msg::safety_copy_removed(copy.string()));
    }
    return all_settled;
}

}  // namespace

std::vector<std::string> recover_interrupted_jobs(const std::string& data_root) {
    const fs::path root(data_root);
    std::vector<std::string> done;
    std::error_code ec;
    auto attempt = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& e) {
            done.push_back(e.what());
        }
    };

    const fs::path work = root / kWorkDirName;
    bool work_settled = true;
    if (fs::is_directory(work, ec)) attempt([&] { work_settled = settle_safety_copies(root, work, done); });

    const fs::path bakfiles = root / kBakfilesName;
    std::set<fs::path> swapped;
    for (const auto& entry : fs::directory_iterator(bakfiles, ec)) {
        const std::string name = entry.path().filename().string();
        // A directory D with D plus kFreshSuffix or D plus kOldSuffix beside it yields D, and the
        // set keeps D once even when both suffixes are present.
        for (const char* suffix : {kFreshSuffix, kOldSuffix})
            if (ends_with(name, suffix) && entry.is_directory(ec))
                swapped.insert(bakfiles / name.substr(0, name.size() - std::string(suffix).size()));
    }
    for (const fs::path& dest : swapped)
        attempt([&] {
            if (std::string line = settle_set_swap(dest); !line.empty()) done.push_back(line);
        });

    std::vector<fs::path> staging;
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (is_staging_name(entry.path().filename().string()) && entry.is_directory(ec)) staging.push_back(entry.path());
    for (const fs::path& dir : staging) {
        // The work directory stays when a safety copy in it could not be moved back, so that data
        // is not deleted together with the folder.
        if (dir == work && !work_settled) continue;
        attempt([&] {
            store::remove_tree(dir);
            done.push_back(msg::staging_removed(dir.filename().string()));
        });
    }
    return done;
}

}  // namespace maintenance
