#pragma once
// One writer at a time. Every process working in a data root holds a lock on its file
// "palvor.lock": shared for ordinary work (SQLite keeps the rows apart), exclusive for whatever
// replaces the tables folder whole (restore, import of an older installation), which so never
// swaps a folder another program is writing into. Writing backup sets has a lock of its own, so
// two backups never build the same day's set at once.
//
// These are the system's record locks: a process that ends in any way lets go of them, and holds
// of one process on one root share a single lock (an exclusive hold raises it, its end lowers it
// back), so a restore run by the program itself never waits for the program.
#include <chrono>
#include <filesystem>
#include <string>

namespace store {

class RootLock {
public:
    enum class Part { Data, Sets };
    enum class Kind { Shared, Exclusive };
    static constexpr std::chrono::milliseconds kWait{5000};

    RootLock() = default;
    // Waits up to `wait` for the lock, then throws palvor::Error naming the program that holds it.
    RootLock(const std::filesystem::path& root, Part part, Kind kind, std::chrono::milliseconds wait = kWait);
    RootLock(RootLock&& other) noexcept;
    RootLock& operator=(RootLock&& other) noexcept;
    RootLock(const RootLock&) = delete;
    RootLock& operator=(const RootLock&) = delete;
    ~RootLock();

    bool held() const { return !key_.empty(); }

private:
    void release() noexcept;
    std::string key_;
    Part part_ = Part::Data;
    Kind kind_ = Kind::Shared;
};

// The program of another process holding a lock on the root that `kind` would wait for
// ("palvorctl，进程号 1234"); empty when none.
std::string root_lock_holder(const std::filesystem::path& root, RootLock::Part part, RootLock::Kind kind);

}  // namespace store
