#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/download_reception.h"
#include "store/dbf_reader.h"
#include "centre_download.h"
#include "support/data_root_fixture.h"

namespace fs = std::filesystem;
using store::DbfField;

namespace {

struct Checked {
    testing_support::DataRoot root;
    const tools::CentreDownload centre{{"000123", "滨江市阳光房地产开发有限公司", "0101"}, {}};
    exchange::DownloadReception reception{root.session};
    Checked() { root.state.unit_dwdjh = "000123"; }

    // Validates the centre's file of `kind` as the variant writes it; the refusal shown or "".
    std::string refusal(tools::DownloadKind kind, const tools::FileVariant& variant) {
        const fs::path path = root.dir / (tools::kind_code(kind) + ".dbf");
        centre.write_file(kind, path, variant);
        root.prompter.messages.clear();
        const auto* info = exchange::find_download_kind(tools::kind_code(kind));
        bool passed = reception.validate(info->kind, store::DbfReader(path.string()));
        EXPECT_EQ(passed, root.prompter.messages.empty());
        return root.prompter.last_text();
    }
};

}  // namespace

// Text standing where a number belongs is a column-order fault like any other.
TEST(ReceptionChecks, SwappedColumnsAreRefusedWhateverTheyHold) {
    const struct {
        tools::DownloadKind kind;
        const char *a, *b;
    } cases[] = {
        {tools::DownloadKind::Dwdjxx, "dwbh", "dwmc"},
        {tools::DownloadKind::Dwkhxx, "dwbh", "lxr"},
        {tools::DownloadKind::Zxx, "zmc", "slzje"},
        {tools::DownloadKind::Ckzhxx, "zh", "ye"},
    };
    Checked checked;
    for (const auto& c : cases) {
        SCOPED_TRACE(tools::kind_code(c.kind));
        EXPECT_EQ(checked.refusal(c.kind, {}), "");
        const auto order = tools::swap_fields(tools::download_field_names(c.kind), c.a, c.b);
        EXPECT_EQ(checked.refusal(c.kind, {.fields = order}), "磁盘中数据不是合法数据(2.字段顺序不符)，不能下载数据！");
    }
}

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
    Checked checked;
    for (const Case& c : cases) {
        SCOPED_TRACE(tools::kind_code(c.kind) + " " + c.retyped.name);
        EXPECT_EQ(checked.refusal(c.kind, {.retyped = {c.retyped}}), c.refusal);
    }
}
