#pragma once
// A whole file written beside its target ("<target>.part"), flushed to the disk and renamed over
// the target, so a full disk, a crash or an error on the way never leaves a cut file under the
// target's name: the target is either the old file or the complete new one.
//
//   palvor::AtomicFile file(path);
//   file.stream() << ...;        // or let another writer (SQLite, QImage) fill file.temp_path()
//   file.commit();               // without it the temporary is removed and the target kept
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string_view>

namespace palvor {

// Flushes a file or a folder (a rename in it) to the disk; false when it cannot be opened or synced.
bool sync_to_disk(const std::filesystem::path& path);

class AtomicFile {
public:
    // Removes a temporary left by an earlier crash; creates nothing yet.
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temp_path() const { return temp_; }

    // The temporary, opened (binary, truncated) on first use; throws palvor::Error when it
    // cannot be created.
    std::ostream& stream();
    // Closes the stream, syncs the temporary, renames it over the target and syncs the folder.
    // Throws palvor::Error (the temporary removed, the target untouched) when any step fails.
    void commit();
    // Removes the temporary; the target stays as it was.
    void discard();

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::ofstream out_;
    bool done_ = false;
};

// The whole content at once, or as written by `write` into the stream.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);
void write_file_atomically(const std::filesystem::path& target, const std::function<void(std::ostream&)>& write);

}  // namespace palvor
