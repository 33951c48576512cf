/*
 * Swaps a backup set directory X with its neighbours X.new and X.old. replace_set moves foreign
 * files of X into X.new, removes any stale X.old, renames X to X.old and X.new to X, then deletes
 * X.old. settle_set_swap reads which folders exist after a stop and chooses completion, rollback
 * or clean-up, using set_is_whole to decide.
 */
#include "maintenance/set_swap.h"

#include <system_error>

#include "base/errors.h"
#include "maintenance/backup_set.h"
#include "maintenance/messages.h"
#include "store/directory_tools.h"

namespace maintenance {

namespace {

// The name is lowered to ASCII lowercase first; with base "data", "DATA.A01" becomes "data.a01"
// and counts as a set file.
bool is_set_file(const fs::path& p, const std::string& base) {
    std::string name = p.filename().string();
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name == kInfoFileName || name.rfind(base + ".", 0) == 0;
}

bool missing_or_empty(const fs::path& dir) {
    std::error_code ec;
    return !fs::exists(dir, ec) || (fs::is_directory(dir, ec) && fs::is_empty(dir, ec));
}

}  // namespace

void replace_set(const fs::path& fresh, const fs::path& dest, const std::string& base) {
    std::error_code ec;
    const fs::path old = dest.string() + kOldSuffix;
    std::string why;
    if (fs::exists(dest, ec)) {
        for (const auto& entry : fs::directory_iterator(dest, ec))
            if (!is_set_file(entry.path(), base) && !durable_rename(entry.path(), fresh / entry.path().filename(), why))
                throw palvor::Error(why);
        // An X.old left by an earlier interrupted swap is removed so that X can be renamed to that
        // name.
        store::remove_tree(old);
        if (!durable_rename(dest, old, why)) throw palvor::Error(why);
    }
    // If the new set cannot take X's place, X.old is renamed back before the error is thrown, so
    // the old set stays where it was.
    if (!durable_rename(fresh, dest, why)) {
        std::string ignored;
        if (fs::exists(old, ec)) durable_rename(old, dest, ignored);
        throw palvor::Error(why);
    }
    store::remove_tree(old);
}

bool set_is_whole(const fs::path& dir) {
    const fs::path info_path = find_any_case(dir, kInfoFileName);
    if (info_path.empty()) return false;
    const auto info = read_info_file(info_path);
    if (!info) return false;
    for (int k = 0; k < info->volumes; ++k)
        if (find_any_case(dir, set_volume_name(info->base, k)).empty()) return false;
    return true;
}

std::string settle_set_swap(const fs::path& dest) {
    std::error_code ec;
    const fs::path fresh = dest.string() + kFreshSuffix;
    const fs::path old = dest.string() + kOldSuffix;
    const bool had_fresh = fs::is_directory(fresh, ec);
    const bool had_old = fs::is_directory(old, ec);
    if (!had_fresh && !had_old) return {};
    std::string why;
    // A whole X.new completes the swap. Otherwise X.new is dropped, and X.old either returns when
    // X is missing or empty, or is deleted when X already holds a set.
    if (had_fresh && set_is_whole(fresh)) {
        // Made whole before the stop: the swap is completed.
        if (missing_or_empty(dest)) fs::remove(dest, ec);
        const auto info = read_info_file(find_any_case(fresh, kInfoFileName));
        replace_set(fresh, dest, info ? info->base : std::string(kBaseName));
        return msg::set_swap_completed(dest.string());
    }
    if (had_fresh) store::remove_tree(fresh);
    if (had_old) {
        if (missing_or_empty(dest)) {
            fs::remove(dest, ec);
            if (!durable_rename(old, dest, why)) throw palvor::Error(why);
            return msg::set_swap_rolled_back(dest.string());
        }
        store::remove_tree(old);  // the swap had ended; only the clean-up was cut
    }
    return msg::set_swap_cleaned(dest.string());
}

}  // namespace maintenance
