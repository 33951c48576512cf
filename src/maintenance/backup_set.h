#pragma once
// The layout of a backup set and of the work directory that backup and restore share.
//
// A set is a directory holding the volumes base + ".d00", ".d01", … (".d100" on after ".d99")
// and the information file "palvorfileinfo.dat": six GBK lines, each ended by CR LF.
#include <filesystem>
#include <optional>
#include <string>

namespace maintenance {

namespace fs = std::filesystem;

inline constexpr const char* kTablesName = "palvor_tables";
inline constexpr const char* kBakfilesName = "palvor_bakfiles";
inline constexpr const char* kBaseName = "palvorbak";
inline constexpr const char* kInfoFileName = "palvorfileinfo.dat";
inline constexpr const char* kWorkDirName = "tempabc.000";
// The work directory of the backup that keeps the current data before a restore or an import.
inline constexpr const char* kKeepWorkDirName = "tempabc.001";
// Inside the work directory: the snapshot of a backup and the unpacked set of a restore. Any other
// directory there is a safety copy of live data, moved aside by a restore.
inline constexpr const char* kSnapshotName = "snapshot";
inline constexpr const char* kStagingName = "staging";
// 导入旧版数据: a backup set given as the source is unpacked into the first, the new tables are
// built in the second; both beside the work directory, which the backup before the import clears.
inline constexpr const char* kMigrateSetName = "tempmig.000";
inline constexpr const char* kMigrateBuildName = "tempmig.001";

struct SetInfo {
    int volumes = 0;          // line 1
    std::string title;        // line 2: the program that made the set
    std::string source;       // line 3: the directory that was backed up
    std::string destination;  // line 4: as passed to the backup ("palvor_bakfiles\\yyyy-mm-dd")
    std::string base;         // line 5
    std::string date;         // line 6
};

// The information file's bytes.
std::string info_file_bytes(const SetInfo& info);
// Reads an information file; nullopt when it cannot be read, has fewer than six lines, is not
// GBK, or its count is not a whole number of at least 1 or its directory not a plain name.
std::optional<SetInfo> read_info_file(const fs::path& file);

// base + ".d" + two digits (three from 100 on).
std::string set_volume_name(const std::string& base, int k);
// The file named `name` in `dir` in any letter case; empty when none.
fs::path find_any_case(const fs::path& dir, const std::string& name);
// A directory text as the user and the information file write it ("palvor_bakfiles\\2016-09-30"),
// relative to the data root unless absolute.
fs::path resolve_dir(const fs::path& data_root, const std::string& text);

// A safety copy in the work directory (the first one found), or empty.
fs::path safety_copy_in(const fs::path& work_dir);

// Renames with the directory entry flushed to the disk afterwards; false with `why` on failure.
bool durable_rename(const fs::path& from, const fs::path& to, std::string& why);

}  // namespace maintenance
