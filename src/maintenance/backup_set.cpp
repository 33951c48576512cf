/*
 * Writes and reads the six-line information file of a set, converting between UTF-8 in memory and
 * GBK on disk; it also names volumes, finds files in any letter case and turns directory texts
 * into paths. It further finds a safety copy left in the work directory and renames with the
 * directories flushed afterwards. info_file_bytes emits the SetInfo fields in the same order that
 * read_info_file assigns them.
 */
#include "maintenance/backup_set.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/gbk.h"
#include "base/text_helpers.h"
#include "store/directory_tools.h"

namespace maintenance {

namespace {

bool whole_number(const std::string& text, int& out) {
    const std::string t = palvor::trim(text);
    // At most six digits, so std::stoi cannot overflow. "0" or "000" parse but are refused by the
    // >= 1 check.
    if (t.empty() || t.size() > 6) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    out = std::stoi(t);
    return out >= 1;
}

// Rejects any name that could reach past one directory level: path separators, a drive colon, "."
// and "..", and an embedded NUL.
bool plain_directory_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

std::string info_file_bytes(const SetInfo& info) {
    std::string out;
    for (const std::string& line : {std::to_string(info.volumes), info.title, info.source, info.destination, info.base,
                                    info.date})
        out += gbk::from_utf8(line) + "\r\n";
    return out;
}

std::optional<SetInfo> read_info_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // Reads at most six lines and ignores any bytes after them. A last line with no newline still
    // counts, and a trailing CR is stripped, so CR LF and bare LF files both read.
    while (pos < bytes.size() && lines.size() < 6) {
        std::size_t end = bytes.find('\n', pos);
        std::string line = bytes.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string text;
        if (!gbk::try_to_utf8(line, text)) return std::nullopt;
        lines.push_back(text);
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    if (lines.size() < 6) return std::nullopt;
    SetInfo info;
    if (!whole_number(lines[0], info.volumes) || !plain_directory_name(lines[2])) return std::nullopt;
    info.title = lines[1];
    info.source = lines[2];
    info.destination = lines[3];
    info.base = lines[4];
    info.date = lines[5];
    return info;
}

std::string set_volume_name(const std::string& base, int k) {
    char digits[16];
    // %02d pads only below 10: k 7 gives ".d07", while k 100 gives ".d100".
    std::snprintf(digits, sizeof digits, "%02d", k);
    return base + ".d" + digits;
}

fs::path find_any_case(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    // The exact name is tried first. The any-case search runs only when that name is absent, and
    // its first match wins.
    if (fs::exists(dir / name, ec)) return dir / name;
    auto found = store::files_named_any_case(dir, name);
    return found.empty() ? fs::path() : found.front();
}

fs::path resolve_dir(const fs::path& data_root, const std::string& text) {
    std::string t = text;
    // Backslashes become slashes, so "palvor_bakfiles\2016-09-30" splits into two components
    // before it is joined to the root and normalised.
    for (char& c : t)
        if (c == '\\') c = '/';
    fs::path p(t);
    return (p.is_absolute() ? p : data_root / p).lexically_normal();
}

fs::path safety_copy_in(const fs::path& work_dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(work_dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != kSnapshotName && name != kStagingName && entry.is_directory(ec)) return entry.path();
    }
    return {};
}

bool durable_rename(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // The target's directory is synced, and the source's too when it differs, so the directory
    // entries are flushed once the rename returns.
    palvor::sync_to_disk(to.parent_path());
    if (from.parent_path() != to.parent_path()) palvor::sync_to_disk(from.parent_path());
    return true;
}

}  // namespace maintenance
