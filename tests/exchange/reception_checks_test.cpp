#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/download_reception.h"
#include "store/dbf_reader.h"
#include "centre_download.h"
#include "support/data_root_fixture.h"

namespace fs = std::filesystem;
using store::DbfField;

// A field of a type the codec does not decode refuses a file only when the merge reads it.
TEST(ReceptionChecks, FieldsOfOtherTypesMatterOnlyWhereTheMergeReadsThem) {
    struct Case {
        tools::DownloadKind kind;
        DbfField retyped;
        std::string refusal;  // empty: the file passes the checks
    };
    const Case cases[] = {
        {tools::DownloadKind::Ckzhxx, DbfField::opaque("bzxx", 'M', 10), ""},
        {tools::DownloadKind::Dwdjxx, DbfField::opaque("blz3", 'M', 10), ""},
        {tools::DownloadKind::Ckzhxx, DbfField::opaque("zh", 'M', 10),
         "磁盘中数据不是合法数据(字段zh的类型“M”不能读取)，不能下载数据！"},
        {tools::DownloadKind::Zxx, DbfField::opaque("slzmj", 'B', 8),
         "磁盘中数据不是合法数据(字段slzmj的类型“B”不能读取)，不能下载数据！"},
    };
    testing_support::DataRoot root;
    root.state.unit_dwdjh = "000123";
    const tools::CentreDownload centre({"000123", "滨江市阳光房地产开发有限公司", "0101"}, {});
    exchange::DownloadReception reception(root.session);
    for (const Case& c : cases) {
        SCOPED_TRACE(tools::kind_code(c.kind) + " " + c.retyped.name);
        const fs::path path = root.dir / (tools::kind_code(c.kind) + ".dbf");
        centre.write_file(c.kind, path, {.retyped = {c.retyped}});
        root.prompter.messages.clear();
        const auto* kind = exchange::find_download_kind(tools::kind_code(c.kind));
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(reception.validate(kind->kind, store::DbfReader(path.string())), c.refusal.empty());
        EXPECT_EQ(root.prompter.last_text(), c.refusal);
    }
}
