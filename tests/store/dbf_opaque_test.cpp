#include <gtest/gtest.h>

#include "store/dbf_reader.h"
#include "store/dbf_table.h"
#include "store/dbf_writer.h"
#include "base/errors.h"
#include "store/sqlite.h"
#include "support/temp_dir.h"

using store::DbfField;
using store::DbfReader;

// Memo pointers and binary fields are neither decoded nor lost: they are read, loaded and
// written back as the bytes they are.
TEST(DbfOpaque, OtherFieldTypesAreCarriedAsTheirBytes) {
    testing_support::TempDir dir;
    const std::string path = (dir / "memo.dbf").string();
    const std::string binary("\x07\x00\x00\x00", 4);
    {
        store::DbfWriter out(path, {DbfField::text("xqmc", 20), DbfField::opaque("bz", 'M', 10),
                                    DbfField::opaque("n", 'I', 4)});
        out.set("xqmc", "阳光小区").set("bz", "         1").set("n", binary);
        out.append();
        EXPECT_THROW(out.set("bz", 12), palvor::Error);  // a number has no bytes to stand for it
        out.close();
    }
    {
        store::Database db(":memory:");
        store::DbfTable t(db, path);
        db.exec("UPDATE " + t.table() + " SET xqmc = '幸福家园'");
        t.save();
    }
    DbfReader in(path);
    ASSERT_EQ(in.field_count(), 3);
    EXPECT_EQ(in.field(1).layout(), "M(10)");
    EXPECT_TRUE(in.field(2).is_opaque());
    const store::DbfRow row = in.row(0);
    EXPECT_EQ(row.text("xqmc"), "幸福家园");
    EXPECT_EQ(row.raw(1), "         1");
    EXPECT_EQ(row.raw(2), binary);
    double number = 0;
    EXPECT_FALSE(row.try_real(1, number));
    try {
        row.text("bz");
        ADD_FAILURE() << "a memo read as text";
    } catch (const palvor::Error& e) {
        EXPECT_NE(std::string(e.what()).find("字段bz的类型“M”不能读取"), std::string::npos) << e.what();
    }
}
