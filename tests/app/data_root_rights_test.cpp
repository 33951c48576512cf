// The books are their user's alone: the data root and what the programs write in it, also when the
// user's umask is 022; a wider data root is narrowed at start, never widened.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "store/data_root.h"
#include "store/messages.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

struct CtlResult {
    int code;
    std::string err;
};

// palvorctl started the way a shell with umask 022 starts it.
CtlResult ctl_umask_022(const QStringList& args) {
    QProcess p;
    p.start("/bin/sh", QStringList{"-c", "umask 022; exec \"$0\" \"$@\"", PALVOR_CTL} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), p.readAllStandardError().toStdString()};
}

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

unsigned mode(const fs::path& p) { return unsigned(fs::status(p).permissions()); }

}  // namespace

TEST(DataRootRights, EverythingWrittenIsPrivateUnderUmask022) {
    TempDir dir;
    const fs::path root = dir / "unit";
    ASSERT_EQ(ctl_umask_022({"init", q(root)}).code, 0);
    ASSERT_EQ(ctl_umask_022({"--data", q(root), "upgrade"}).code, 0);
    ASSERT_EQ(ctl_umask_022({"--data", q(root), "backup", "--yes"}).code, 0);
    ASSERT_TRUE(fs::exists(root / "palvor_tables/palvor.sqlite3"));
    int files = 0;
    EXPECT_EQ(mode(root), 0700u);
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_directory()) {
            EXPECT_EQ(mode(e.path()), 0700u) << e.path();
        } else {
            EXPECT_EQ(mode(e.path()), 0600u) << e.path();
            ++files;
        }
    }
    EXPECT_GT(files, 5);
    EXPECT_FALSE(fs::is_empty(root / "palvor_bakfiles"));
}

TEST(DataRootRights, WiderRootNarrowedAtStartNeverWidened) {
    struct Case {
        fs::perms before;
        unsigned after;
        bool logged;
    };
    const Case cases[] = {
        {fs::perms(0755), 0700, true},
        {fs::perms(0750), 0700, true},
        {fs::perms(0700), 0700, false},
        {fs::perms(0500), 0500, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path root = dir / "unit";
        ASSERT_EQ(ctl_umask_022({"init", q(root)}).code, 0);
        fs::permissions(root, c.before);
        const CtlResult run = ctl_umask_022({"--data", q(root), "export", "passwd"});
        EXPECT_EQ(mode(root), c.after) << unsigned(c.before);
        const std::string log = store::msg::rights_narrowed(root.string(), unsigned(c.before), c.after);
        EXPECT_EQ(run.err.find(log) != std::string::npos, c.logged) << run.err;
        fs::permissions(root, fs::perms(0700));
    }
}

TEST(DataRootRights, ChoiceOfTheDataRoot) {
    TempDir dir;
    const fs::path xdg = dir / "xdg";
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = old_xdg ? old_xdg : "";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    std::ostringstream log;

    // Neither an option nor a data root as the working directory: the user's, created on the first start.
    EXPECT_EQ(store::choose_data_root("", dir.path(), log), xdg / "palvor");
    EXPECT_TRUE(store::is_data_root(xdg / "palvor"));
    EXPECT_EQ(mode(xdg / "palvor"), 0700u);
    // The working directory when it is a data root.
    EXPECT_EQ(store::choose_data_root("", xdg / "palvor", log), xdg / "palvor");
    // The option first; a missing folder is installed.
    EXPECT_EQ(store::choose_data_root((dir / "given").string(), xdg / "palvor", log), dir / "given");
    EXPECT_TRUE(store::is_data_root(dir / "given"));
    // A folder holding something else is used but not filled.
    testing_support::write_file(dir / "other/note.txt", "x");
    EXPECT_EQ(store::choose_data_root((dir / "other").string(), dir.path(), log), dir / "other");
    EXPECT_FALSE(store::is_data_root(dir / "other"));

    if (old_xdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
