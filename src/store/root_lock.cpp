/*
 * Takes and releases per-root fcntl record locks on the root's lock file, with one byte per Part
 * at offset 0 or 1. Every RootLock of the process on one root goes through a shared registry
 * entry, which holds a single descriptor and a count of holds per part and kind. apply raises or
 * lowers the real lock to the strongest kind that is still held. The constructor counts its hold
 * and then polls every 50 ms until the deadline. On failure it undoes its count and names the
 * blocking process through F_GETLK. release does the reverse, and the file is closed once no holds
 * remain.
 */
#include "store/root_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/errors.h"
#include "store/messages.h"

namespace store {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockFileName = "palvor.lock";

// One open lock file per root for the whole process: closing any descriptor of a file drops
// every record lock the process has on it.
struct Held {
    // The single descriptor through which every lock on this root is set; -1 until the first hold
    // opens it.
    int fd = -1;
    int holds[2][2] = {};  // [part][kind]
    // The lock type last set on each part's byte, so apply calls fcntl only when the wanted type
    // changes.
    short level[2] = {F_UNLCK, F_UNLCK};
};

std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, Held>& registry() {
    static std::map<std::string, Held> r;
    return r;
}

std::string key_of(const fs::path& root) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(root), ec);
    // Canonical spelling, so two paths to the same folder share one registry entry and one lock
    // file. When canonicalising fails, the lexically normalised absolute path is used instead.
    return (ec ? fs::absolute(root).lexically_normal() : p).string();
}

struct flock region(int part, short type) {
    struct flock f {};
    f.l_type = type;
    f.l_whence = SEEK_SET;
    f.l_start = part;
    f.l_len = 1;
    return f;
}

short wanted(const Held& h, int part) {
    if (h.holds[part][int(RootLock::Kind::Exclusive)] > 0) return F_WRLCK;
    if (h.holds[part][int(RootLock::Kind::Shared)] > 0) return F_RDLCK;
    return F_UNLCK;
}

// Brings the system lock of `part` to what the holds want; false when another process is in the way.
bool apply(Held& h, int part) {
    const short type = wanted(h, part);
    if (type == h.level[part]) return true;
    struct flock f = region(part, type);
    // F_SETLK does not wait, so a conflict returns at once with errno set, and the constructor's
    // loop does the waiting.
    if (fcntl(h.fd, F_SETLK, &f) != 0) return false;
    h.level[part] = type;
    return true;
}

std::string program_of(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    // The name is read from /proc; when it cannot be read (the process has gone, for example), a
    // generic name is used.
    return name.empty() ? msg::kAnotherProgram : name;
}

std::string holder_through(int fd, int part, RootLock::Kind kind) {
    struct flock f = region(part, kind == RootLock::Kind::Exclusive ? F_WRLCK : F_RDLCK);
    // F_GETLK reports only locks of other processes, since the process's own locks never conflict
    // with it.
    if (fcntl(fd, F_GETLK, &f) != 0 || f.l_type == F_UNLCK) return {};
    return msg::lock_holder(program_of(f.l_pid), long(f.l_pid));
}

}  // namespace

namespace {

// Closes the file of a root nothing holds any more (nothing is locked through it then).
void forget_if_unused(const std::string& key) {
    auto it = registry().find(key);
    if (it == registry().end()) return;
    for (const auto& part : it->second.holds)
        for (int n : part)
            if (n > 0) return;
    if (it->second.fd >= 0) ::close(it->second.fd);
    registry().erase(it);
}

}  // namespace

RootLock::RootLock(const fs::path& root, Part part, Kind kind, std::chrono::milliseconds wait)
    : part_(part), kind_(kind) {
    const std::string key = key_of(root);
    const int p = int(part);
    const int k = int(kind);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::unique_lock<std::mutex> guard(registry_mutex());
    Held& h = registry()[key];
    if (h.fd < 0) {
        h.fd = ::open((fs::path(key) / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (h.fd < 0) {
            const std::string why = std::error_code(errno, std::generic_category()).message();
            // Removes the entry that operator[] just created, so a later attempt opens the file
            // again.
            registry().erase(key);
            throw palvor::Error(msg::cannot_lock_root(why));
        }
    }
    ++h.holds[p][k];
    for (;;) {
        if (apply(h, p)) break;
        const int err = errno;
        const bool busy = err == EACCES || err == EAGAIN || err == EINTR;
        if (!busy || std::chrono::steady_clock::now() >= deadline) {
            // The holder is read before the count is lowered, while the conflict is still fresh.
            const std::string who = busy ? holder_through(h.fd, p, kind) : std::string();
            --h.holds[p][k];
            // Restores the level that the other holds want. When a shared hold already existed and
            // only the raise to exclusive failed, the level is unchanged and no call is made.
            apply(h, p);
            forget_if_unused(key);
            if (!busy) throw palvor::Error(msg::cannot_lock_root(std::error_code(err, std::generic_category()).message()));
            throw palvor::Error(part == Part::Data ? msg::root_in_use(who) : msg::sets_in_use(who));
        }
        // The registry mutex is released while sleeping, so other threads can release their holds
        // in the meantime.
        guard.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        guard.lock();
    }
    // key_ is set only on success, and held() and release() depend on it being empty otherwise.
    key_ = key;
}

RootLock::RootLock(RootLock&& other) noexcept : key_(std::move(other.key_)), part_(other.part_), kind_(other.kind_) {
    // Clearing the source's key makes its destructor skip release, so the hold is counted down
    // only once.
    other.key_.clear();
}

RootLock& RootLock::operator=(RootLock&& other) noexcept {
    if (this != &other) {
        release();
        key_ = std::move(other.key_);
        part_ = other.part_;
        kind_ = other.kind_;
        other.key_.clear();
    }
    return *this;
}

RootLock::~RootLock() { release(); }

void RootLock::release() noexcept {
    if (key_.empty()) return;
    std::lock_guard<std::mutex> guard(registry_mutex());
    auto it = registry().find(key_);
    if (it != registry().end()) {
        --it->second.holds[int(part_)][int(kind_)];
        apply(it->second, int(part_));  // lowering never waits
        forget_if_unused(key_);
    }
    key_.clear();
}

std::string root_lock_holder(const fs::path& root, RootLock::Part part, RootLock::Kind kind) {
    const std::string key = key_of(root);
    std::lock_guard<std::mutex> guard(registry_mutex());
    auto it = registry().find(key);
    // When the process has the file open, the query goes through that descriptor, because closing
    // any other descriptor of the file would drop the process's locks.
    if (it != registry().end()) return holder_through(it->second.fd, int(part), kind);
    // No registry entry means this process holds nothing on the root, so opening and closing a
    // temporary descriptor here loses nothing. A missing lock file means no holder.
    const int fd = ::open((fs::path(key) / kLockFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const std::string who = holder_through(fd, int(part), kind);
    ::close(fd);
    return who;
}

}  // namespace store
