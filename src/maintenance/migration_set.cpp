/*
 * Turns an older installation's backup set into a plain folder tree. set_folder maps a chosen path
 * to the set's folder, and is_backup_set looks for the information file there. unpack_old_set
 * checks the information file and every volume, then empties the staging folder, copies the
 * volumes in and has the archiver extract only the set's source folder. The set's own files are
 * only read and copied.
 */
#include "maintenance/migration_set.h"

#include <system_error>
#include <vector>

#include "base/errors.h"
#include "maintenance/backup_set.h"
#include "maintenance/messages.h"
#include "store/archiver.h"
#include "store/directory_tools.h"

namespace maintenance {

namespace {

// A path that is not a directory, including one that does not exist, stands for a file inside the
// set, so its parent folder is used.
fs::path set_folder(const fs::path& source) {
    std::error_code ec;
    return fs::is_directory(source, ec) ? source : source.parent_path();
}

}  // namespace

bool is_backup_set(const fs::path& source) {
    return !find_any_case(set_folder(source), kInfoFileName).empty();
}

fs::path unpack_old_set(const fs::path& data_root, const fs::path& source, const fs::path& staging) {
    const fs::path dir = set_folder(source);
    const fs::path info_path = find_any_case(dir, kInfoFileName);
    if (info_path.empty()) throw palvor::Error(msg::info_file_missing(dir.string()));
    const auto info = read_info_file(info_path);
    if (!info) throw palvor::Error(msg::info_read_error(dir.string()));
    std::vector<fs::path> volumes;
    // Every counted volume is located before staging is touched, so an incomplete set throws with
    // the staging folder unchanged.
    for (int k = 0; k < info->volumes; ++k) {
        volumes.push_back(find_any_case(dir, set_volume_name(info->base, k)));
        if (volumes.back().empty()) throw palvor::Error(msg::kMigrateSetIncomplete);
    }
    store::remove_tree(staging);
    std::error_code ec;
    fs::create_directories(staging, ec);
    if (ec) throw palvor::Error(msg::kMigrateCannotStage);

    // Copies under the archiver's own names: the set itself is only read.
    const fs::path archive = staging / "temp.arj";
    for (int k = 0; k < info->volumes; ++k) {
        fs::copy_file(volumes[std::size_t(k)], store::volume_path(archive, k), ec);
        if (ec) throw palvor::Error(msg::kMigrateCannotStage);
    }
    store::Archiver arj(data_root);
    if (!arj.available()) throw palvor::Error(msg::kMigrateCannotStartUnpacker);
    const fs::path out = staging / "unpacked";
    try {
        arj.extract_with_paths(archive, out, {info->source});
    } catch (const palvor::Error& e) {
        throw palvor::Error(msg::migrate_unpack_failed(e.what()));
    }
    if (!fs::is_directory(out / info->source, ec)) throw palvor::Error(msg::migrate_set_tree_missing(info->source));
    return out / info->source;
}

}  // namespace maintenance
