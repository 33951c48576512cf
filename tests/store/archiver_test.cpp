/*
 * Exercises store::Archiver, which runs an external arj program to pack files or a directory tree
 * into floppy-sized multi-volume sets and to extract them again. It also covers the helpers that
 * name volumes, map arj exit codes to messages, and copy or remove directory trees. Fixture tests
 * get a fresh temporary data root with an Archiver bound to it, and they are skipped when no arj
 * can be run. Failures are checked through the text of the palvor::Error they throw, which must
 * name what went wrong and the file involved.
 */
#include <gtest/gtest.h>

#include <random>

#include "store/archiver.h"
#include "store/directory_tools.h"
#include "store/archiver_messages.h"
#include "base/errors.h"
#include "support/temp_dir.h"

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
namespace fs = std::filesystem;

namespace {

// The same seed gives the same bytes on every run. Random bytes barely compress, so the archive
// size follows the input size, which makes the volume counts below predictable.
std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = char(gen() & 0xFF);
    return s;
}

// Returns the empty string when f does not throw, so a following find of a message gives npos and
// the expectation fails rather than passing silently.
std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const palvor::Error& e) {
        return e.what();
    }
    return {};
}

class ArchiverTest : public ::testing::Test {
protected:
    // Skipping here, before any test body, makes the fixture tests report as skipped rather than
    // failed on hosts without arj.
    void SetUp() override {
        if (!arj.available()) GTEST_SKIP() << "arj is not installed";
    }
    TempDir dir;
    store::Archiver arj{dir.path()};
};

}  // namespace

TEST(ArchiveVolumes, NamedAsArjNamesThem) {
    // Volume 0 keeps the given name. Volumes 1 to 99 replace the extension with its first letter
    // plus two digits, keeping that letter's case, as UP.ARJ volume 7 becoming UP.A07 shows. From
    // 100 on, the number fills the whole extension.
    EXPECT_EQ(store::volume_path("/t/up.arj", 0), "/t/up.arj");
    EXPECT_EQ(store::volume_path("/t/up.arj", 1), "/t/up.a01");
    EXPECT_EQ(store::volume_path("/t/up.arj", 99), "/t/up.a99");
    EXPECT_EQ(store::volume_path("/t/up.arj", 100), "/t/up.100");
    EXPECT_EQ(store::volume_path("/t/UP.ARJ", 7), "/t/UP.A07");
    EXPECT_TRUE(store::has_arj_extension("x.ArJ"));
    EXPECT_FALSE(store::has_arj_extension("x.dbf"));
    // Exit code 9 has its own message; a code with no entry, such as 77, falls back to the general
    // one.
    EXPECT_EQ(store::arj_exit_reason(9), store::msg::kArjNotArchive);
    EXPECT_EQ(store::arj_exit_reason(77), store::msg::kArjOther);
}

TEST_F(ArchiverTest, PacksFloppyVolumesAndExtractsThemBack) {
    // 3 MiB of incompressible data over volumes of at most 1440 KiB needs three volumes, since
    // 3072 / 1440 rounds up to 3.
    const std::string big = random_bytes(3 * 1024 * 1024, 1);
    write_file(dir / "in" / "zfzj_dwjk_sb_jc.dbf", big);
    write_file(dir / "in" / "说明.txt", "小区");
    // A longer set of the same name made earlier must not stay mixed in.
    write_file(dir / "out" / "单位(2004-03-15).a03", "stale");

    const fs::path archive = dir / "out" / "单位(2004-03-15).arj";
    auto volumes = arj.pack_files(archive, {dir / "in" / "zfzj_dwjk_sb_jc.dbf", dir / "in" / "说明.txt"});
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].filename(), "单位(2004-03-15).arj");
    EXPECT_EQ(volumes[1].filename(), "单位(2004-03-15).a01");
    EXPECT_EQ(volumes[2].filename(), "单位(2004-03-15).a02");
    for (const auto& v : volumes) EXPECT_LE(fs::file_size(v), 1440u * 1024u) << v;
    // The stale .a03 would make the set look four volumes long, so packing must have deleted it.
    EXPECT_FALSE(fs::exists(dir / "out" / "单位(2004-03-15).a03"));

    arj.extract_flat(archive, dir / "flat", {"zfzj_dwjk_sb_jc.dbf", "说明.txt"});
    EXPECT_TRUE(read_file(dir / "flat" / "zfzj_dwjk_sb_jc.dbf") == big);
    EXPECT_EQ(read_file(dir / "flat" / "说明.txt"), "小区");
    write_file(dir / "flat" / "说明.txt", "changed");
    // No name list is given and the edited file must be replaced without a prompt.
    arj.extract_flat(archive, dir / "flat");  // overwrites without asking
    EXPECT_EQ(read_file(dir / "flat" / "说明.txt"), "小区");

    // The files were stored under their bare names: extracting with paths gives the same files.
    arj.extract_with_paths(archive, dir / "x", {"zfzj_dwjk_sb_jc.dbf"});
    EXPECT_TRUE(read_file(dir / "x" / "zfzj_dwjk_sb_jc.dbf") == big);
}

TEST_F(ArchiverTest, PacksATreeWithItsPaths) {
    write_file(dir / "root" / "palvor_tables" / "palvor.sqlite3", random_bytes(2 * 1024 * 1024, 2));
    write_file(dir / "root" / "palvor_tables" / "子目录" / "noext", "n");
    const fs::path archive = dir / "tempabc.000" / "palvorbak.arj";

    // The tree is stored under its top directory name, so entries begin with palvor_tables/. 2 MiB
    // of random data gives two volumes.
    auto volumes = arj.pack_tree(archive, dir / "root" / "palvor_tables");
    ASSERT_EQ(volumes.size(), 2u);

    arj.extract_with_paths(archive, dir / "restore", {"palvor_tables/palvor.sqlite3", "palvor_tables/子目录/noext"});
    EXPECT_TRUE(read_file(dir / "restore" / "palvor_tables" / "palvor.sqlite3") ==
                read_file(dir / "root" / "palvor_tables" / "palvor.sqlite3"));
    EXPECT_EQ(read_file(dir / "restore" / "palvor_tables" / "子目录" / "noext"), "n");
}

TEST_F(ArchiverTest, ReportsWhatWentWrong) {
    write_file(dir / "fake.arj", "this is not an archive");
    std::string e = error_of([&] { arj.extract_flat(dir / "fake.arj", dir / "o"); });
    EXPECT_NE(e.find(store::msg::kArjNotArchive), std::string::npos) << e;
    EXPECT_NE(e.find("fake.arj"), std::string::npos) << e;
    // The message must carry the exit code, 9 here, along with the reason and the archive name.
    EXPECT_NE(e.find("9"), std::string::npos) << e;

    // A set with a volume missing fails instead of waiting for the next disk.
    write_file(dir / "in" / "big.dbf", random_bytes(2 * 1024 * 1024, 3));
    arj.pack_files(dir / "set" / "up.arj", {dir / "in" / "big.dbf"});
    // Removing the second volume leaves an incomplete set.
    fs::remove(dir / "set" / "up.a01");
    e = error_of([&] { arj.extract_flat(dir / "set" / "up.arj", dir / "o"); });
    EXPECT_NE(e.find(store::msg::kArjCannotOpen), std::string::npos) << e;

    e = error_of([&] { arj.extract_flat(dir / "ok.arj", dir / "o"); });
    EXPECT_NE(e.find(store::msg::kArchiveMissing), std::string::npos) << e;

    write_file(dir / "in" / "a.dbf", "a");
    arj.pack_files(dir / "one.arj", {dir / "in" / "a.dbf"});
    // The archive holds only a.dbf, so a requested name that does not come out of it is reported.
    e = error_of([&] { arj.extract_flat(dir / "one.arj", dir / "o", {"zfzj_dwjk_xz_xqxx.dbf"}); });
    EXPECT_NE(e.find(store::msg::kExtractedMissing), std::string::npos) << e;

    // A missing input is reported, and no archive is left behind.
    e = error_of([&] { arj.pack_files(dir / "two.arj", {dir / "in" / "none.dbf"}); });
    EXPECT_NE(e.find(store::msg::kFileMissing), std::string::npos) << e;
    EXPECT_FALSE(fs::exists(dir / "two.arj"));
}

TEST(ArchiverLocation, ArjInTheDataRootComesFirst) {
    TempDir dir;
    store::Archiver arj(dir.path());
    // The body runs only when some arj is available. The program written next is a shell script
    // that always exits with 9.
    if (arj.available()) {
        // An arj in the data root is preferred over the one on PATH.
        write_file(dir / "arj", "#!/bin/sh\nexit 9\n");
        fs::permissions(dir / "arj", fs::perms::owner_all);
        store::Archiver local(dir.path());
        EXPECT_EQ(local.program(), dir / "arj");
        write_file(dir / "in.arj", "x");
        // The not-archive message can only come from the script's exit code 9, which shows the
        // data-root program was the one run.
        std::string e = error_of([&] { local.extract_flat(dir / "in.arj", dir / "o"); });
        EXPECT_NE(e.find(store::msg::kArjNotArchive), std::string::npos) << e;
    }
}

TEST(DirectoryTools, CopyOverwritesAndRemoveDeletes) {
    TempDir dir;
    write_file(dir / "src" / "a.db", "new");
    write_file(dir / "src" / "sub" / "b.db", "b");
    write_file(dir / "dst" / "a.db", "old");
    write_file(dir / "dst" / "keep.db", "k");

    // copy_tree merges into an existing destination: same-named files are replaced, other files
    // are kept, and subdirectories are created.
    store::copy_tree(dir / "src", dir / "dst");
    EXPECT_EQ(read_file(dir / "dst" / "a.db"), "new");
    EXPECT_EQ(read_file(dir / "dst" / "sub" / "b.db"), "b");
    EXPECT_EQ(read_file(dir / "dst" / "keep.db"), "k");

    store::copy_tree(dir / "src", dir / "made" / "here");
    EXPECT_EQ(read_file(dir / "made" / "here" / "sub" / "b.db"), "b");

    // A missing source and a destination inside the source are both refused.
    EXPECT_THROW(store::copy_tree(dir / "none", dir / "x"), palvor::Error);
    EXPECT_THROW(store::copy_tree(dir / "src", dir / "src" / "inner"), palvor::Error);

    store::remove_tree(dir / "dst");
    EXPECT_FALSE(fs::exists(dir / "dst"));
    // Removing a tree that no longer exists is not an error.
    EXPECT_NO_THROW(store::remove_tree(dir / "dst"));
}
