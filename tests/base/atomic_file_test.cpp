/*
 * Tests palvor::write_file_atomically and palvor::AtomicFile. Content goes to a sibling temporary
 * with a ".part" suffix, and only a commit replaces the target. The tests check full directory
 * listings, not just contents, so any leftover temporary fails them. They cover plain success,
 * three kinds of failure, and an outside writer filling the temporary through temp_path(). An
 * AtomicFile destroyed without commit() must leave the target untouched and its temporary removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Sorted so that expected lists don't depend on directory iteration order, which the filesystem
// leaves unspecified.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(AtomicFile, ReplacesTheTargetAndLeavesNoTemporary) {
    TempDir dir;
    write_file(dir / "out.csv", "old");
    // A stale temporary from an earlier run must neither block the new write nor survive it.
    write_file(dir / "out.csv.part", "left by a crash");
    palvor::write_file_atomically(dir / "out.csv", "小区,1\n");
    EXPECT_EQ(read_file(dir / "out.csv"), "小区,1\n");
    // A zero-length payload still creates and commits the target file.
    palvor::write_file_atomically(dir / "empty.txt", "");
    EXPECT_EQ(read_file(dir / "empty.txt"), "");
    // The stale "out.csv.part" is gone as well, so only the two targets remain.
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"empty.txt", "out.csv"}));
}

TEST(AtomicFile, FailureKeepsTheTargetAndRemovesTheTemporary) {
    struct Case {
        const char* what;
        std::string target;  // relative to the directory
        std::function<void(std::ostream&)> write;
    };
    const std::vector<Case> cases = {
        {"writer fails half-way", "out.csv",
         [](std::ostream& out) {
             out << "half";
             throw palvor::Error("写到一半出错");
         }},
        {"rename refused (a folder with files holds the name)", "folder", [](std::ostream& out) { out << "x"; }},
        {"no such folder", "missing/out.csv", [](std::ostream& out) { out << "x"; }},
    };
    // Each case gets a fresh directory, so one case's leftovers cannot affect the next.
    for (const auto& c : cases) {
        TempDir dir;
        write_file(dir / "out.csv", "old");
        write_file(dir / "folder" / "inside.txt", "kept");
        // Every failure must surface as palvor::Error. That covers the writer's own throw, the
        // rename refused by a non-empty folder holding the target name, and a parent folder that
        // does not exist.
        EXPECT_THROW(palvor::write_file_atomically(dir / c.target, c.write), palvor::Error) << c.what;
        EXPECT_EQ(read_file(dir / "out.csv"), "old") << c.what;
        EXPECT_EQ(read_file(dir / "folder" / "inside.txt"), "kept") << c.what;
        // No ".part" file may remain in any case, and the non-empty folder and its file must be
        // intact.
        EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"folder", "out.csv"})) << c.what;
    }
}

TEST(AtomicFile, AnotherWriterFillsTheTemporary) {
    TempDir dir;
    write_file(dir / "t.db", "old");
    {
        palvor::AtomicFile file(dir / "t.db");
        // temp_path lets another writer produce the bytes. Until commit() the target still holds
        // its old content.
        write_file(file.temp_path(), "new");
        EXPECT_EQ(read_file(dir / "t.db"), "old");
        file.commit();
    }
    EXPECT_EQ(read_file(dir / "t.db"), "new");
    {
        palvor::AtomicFile file(dir / "t.db");
        write_file(file.temp_path(), "never");
    }  // not committed
    // Destroying the second AtomicFile without commit discarded its "never" content and removed
    // its temporary.
    EXPECT_EQ(read_file(dir / "t.db"), "new");
    EXPECT_FALSE(fs::exists(dir / "t.db.part"));
}
