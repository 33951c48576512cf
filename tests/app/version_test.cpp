// The one release number reaches both programs and the installation's upgrade descriptor.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/version.h"
#include "store/installation.h"
#include "support/ctl_runner.h"
#include "support/temp_dir.h"

TEST(Version, OneNumberEverywhere) {
    const std::string version = palvor::version();
    ASSERT_FALSE(version.empty());
    // The ctl output must be exactly "palvorctl ", the version and one newline, with nothing
    // before or after it.
    EXPECT_EQ(testing_support::ctl({"--version"}).out, "palvorctl " + version + "\n");

    testing_support::TempDir dir;
    store::install_data_root(dir.str());
    const std::string descriptor = testing_support::read_file(dir / "palvor_emptydb/updatepalvor.txt");
    // The match needs the lines "[Setup]", "Name=setuppalvor.exe" and "Version=…" to be adjacent,
    // in that order and ended by CRLF. A descriptor with LF-only line ends or another key order
    // fails even if it holds the same version.
    EXPECT_NE(descriptor.find("[Setup]\r\nName=setuppalvor.exe\r\nVersion=" + version + "\r\n"), std::string::npos);
}
