/*
 * Writes each file under "<target>.part", syncs it and renames it over the target; the destructor
 * discards an uncommitted temporary, and write_file_atomically runs construct, write and commit in
 * order.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "base/errors.h"
#include "base/messages.h"

namespace fs = std::filesystem;

namespace palvor {

// fsync through a descriptor of our own: the data written by any writer of the path reaches the disk.
bool sync_to_disk(const fs::path& path) {
    std::error_code ec;
    // A folder needs O_DIRECTORY to be opened for fsync; if is_directory fails, the path is opened
    // as a file.
    const int flags = fs::is_directory(path, ec) ? O_RDONLY | O_DIRECTORY : O_RDONLY;
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // close always runs, and a failure of either fsync or close gives false.
    return ::close(fd) == 0 && ok;
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)), temp_(target_.string() + ".part") {
    std::error_code ec;
    fs::remove(temp_, ec);
}

AtomicFile::~AtomicFile() {
    // An exception thrown by the writer thus removes the temporary and leaves the target as it
    // was.
    if (!done_) discard();
}

std::ostream& AtomicFile::stream() {
    if (!out_.is_open()) {
        out_.open(temp_, std::ios::binary | std::ios::trunc);
        if (!out_) throw Error(msg::file_cannot_create(target_.string(), std::strerror(errno)));
    }
    return out_;
}

void AtomicFile::commit() {
    std::string why;
    if (out_.is_open()) {
        out_.flush();
        if (!out_) why = std::strerror(errno);
        out_.close();
        if (why.empty() && out_.fail()) why = std::strerror(errno);
    }
    std::error_code ec;
    // When stream() was never used, another writer must have created the temporary, or commit
    // fails with ENOENT.
    if (why.empty() && !fs::is_regular_file(temp_, ec)) why = std::strerror(ENOENT);
    if (why.empty() && !sync_to_disk(temp_)) why = std::strerror(errno);
    if (why.empty()) {
        fs::rename(temp_, target_, ec);
        if (ec) why = ec.message();
    }
    if (!why.empty()) {
        discard();
        throw Error(msg::file_write_failed(target_.string(), why));
    }
    // done_ is set before the folder sync, whose result is ignored.
    done_ = true;
    // The rename itself is durable only once the folder is synced; the file is complete either way.
    fs::path dir = target_.parent_path();
    sync_to_disk(dir.empty() ? fs::path(".") : dir);
}

void AtomicFile::discard() {
    if (out_.is_open()) out_.close();
    std::error_code ec;
    fs::remove(temp_, ec);
    done_ = true;
}

void write_file_atomically(const fs::path& target, std::string_view bytes) {
    write_file_atomically(target, [bytes](std::ostream& out) { out.write(bytes.data(), std::streamsize(bytes.size())); });
}

void write_file_atomically(const fs::path& target, const std::function<void(std::ostream&)>& write) {
    AtomicFile file(target);
    write(file.stream());
    file.commit();
}

}  // namespace palvor
