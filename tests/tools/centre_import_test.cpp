#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "centre_download.h"
#include "centre_import.h"
#include "store/dbf_reader.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;
using tools::DownloadKind;

namespace {

// Field names straight from the header bytes (32-byte descriptors after the 32-byte header), so
// the layout is checked without the program's own reader.
std::vector<std::string> header_names(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> names;
    for (std::size_t at = 32; at + 32 <= bytes.size() && bytes[at] != '\r'; at += 32)
        names.push_back(bytes.substr(at, std::min<std::size_t>(11, bytes.find('\0', at) - at)));
    return names;
}

TEST(CentreImportFile, ThirtyEightFieldsWithJczjeTenthAndFhmcTwentyFirstAndTheVariants) {
    TempDir dir;
    tools::CentreModel model = tools::build_centre_model({"000001"}, {});
    tools::add_import_records(model, {.new_communities = 1, .new_buildings = 2, .new_households = 3, .continued = 4,
                                      .sealed = 2});
    tools::CentreDownload centre(model);
    const fs::path file = centre.write_file(DownloadKind::Jcyw, dir / "palvor_jcyw.dbf");
    const auto names = header_names(file);
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names[9], "JCZJE");  // dBase stores names in capitals
    EXPECT_EQ(names[20], "FHMC");
    EXPECT_EQ(header_names(centre.write_file(DownloadKind::Jcyw, dir / "a.dbf",
                                             tools::import_fault(tools::ImportFault::FieldMissing))).size(), 37u);
    const auto swapped = header_names(
        centre.write_file(DownloadKind::Jcyw, dir / "b.dbf", tools::import_fault(tools::ImportFault::Swapped10And21)));
    EXPECT_EQ(swapped[9], "FHMC");
    EXPECT_EQ(swapped[20], "JCZJE");

    // 4 continued, 2 sealed first deposits, 2 buildings and 6 households of the new community;
    // bank accounts unique; codes as the centre writes them, some in capitals.
    store::DbfReader rows(file.string());
    ASSERT_EQ(rows.row_count(), 14);
    std::set<std::string> zh, states, deposits;
    int capitals = 0;
    for (const store::DbfRow r : rows) {
        zh.insert(r.text("zh"));
        states.insert(r.text("ckzt"));
        deposits.insert(r.text("jczt"));
        capitals += r.text("jczt") == "CC" || r.text("jczt") == "XC";
        EXPECT_DOUBLE_EQ(r.real("jczje"), r.real("dw_jce") + r.real("gr_jce"));
        EXPECT_EQ(r.integer("dwbh"), 1);
    }
    EXPECT_EQ(zh.size(), 14u);
    EXPECT_GT(capitals, 0);
    EXPECT_TRUE(states.count("fc") || states.count("FC"));
    EXPECT_TRUE(deposits.count("xc") || deposits.count("XC"));
}

}  // namespace
