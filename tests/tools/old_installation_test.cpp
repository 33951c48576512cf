// The Paradox writer and the older-installation generator: what they write reads back.
#include <gtest/gtest.h>

#include <cctype>

#include "maintenance/backup_set.h"
#include "old_installation.h"
#include "paradox_writer.h"
#include "store/catalogue.h"
#include "store/paradox_reader.h"
#include "store/sqlite.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
namespace px = tools::paradox;
using testing_support::TempDir;

namespace {

// pxlib opens the primary index and finds it covers every record of its table.
bool index_covers(const fs::path& table) {
    pxdoc_t* db = PX_new();
    pxdoc_t* index = PX_new();
    const bool ok = PX_open_file(db, table.c_str()) == 0 && PX_open_file(index, px::index_path(table).c_str()) == 0 &&
                    PX_read_primary_index(index) == 0 && PX_add_primary_index(db, index) == 0;
    PX_close(db);
    PX_delete(db);  // the index now belongs to the table's document
    if (!ok) {
        PX_close(index);
        PX_delete(index);
    }
    return ok;
}

const tools::OldInstallationSize kSmall{.households = 30, .journal = 90, .batches = 2};

}  // namespace

TEST(ParadoxWriter, KeyedTableOfManyBlocksReadsBackWithItsIndex) {
    TempDir dir;
    const std::vector<px::Column> cols = {
        {"pzh", pxfLong}, {"ywxh", pxfShort}, {"hzxm", pxfAlpha, 20}, {"je", pxfNumber},
        {"rq", pxfDate},  {"sf", pxfLogical}, {"sm", pxfMemoBLOb}};
    px::TableWriter w(dir / "LINES.DB", cols, {.key_fields = 2});
    for (int i = 0; i < 3000; ++i) {
        w.clear();
        w.integer(0, i / 100 + 1);
        w.integer(1, i % 100 + 1);
        if (i % 3) w.text(2, "王喆" + std::to_string(i));
        w.number(3, 8229.87 + i);
        w.date(4, i == 7 ? "" : "2024-02-29");
        w.integer(5, i % 2);
        w.text(6, i == 1 ? "堃" + std::string(200, 'x') : "");
        w.add();
    }
    w.finish();
    ASSERT_TRUE(fs::exists(dir / "LINES.PX"));
    EXPECT_TRUE(index_covers(dir / "LINES.DB"));

    store::ParadoxFile f(dir / "LINES.DB");
    ASSERT_EQ(f.header().record_count, 3000);
    EXPECT_EQ(f.header().code_page, 936);
    std::vector<store::ParadoxValue> v;
    f.read(1, v);
    EXPECT_EQ(v[0].integer, 1);
    EXPECT_EQ(v[1].integer, 2);
    EXPECT_EQ(v[2].text, "王喆1");
    EXPECT_EQ(v[3].number, 8230.87);
    EXPECT_EQ(v[4].text, "2024-02-29");
    EXPECT_EQ(v[5].integer, 1);
    EXPECT_EQ(f.header().fields[6].type, store::ParadoxType::Memo);
    EXPECT_FALSE(v[6].null);
    f.read(2999, v);
    EXPECT_EQ(v[0].integer, 30);
    EXPECT_EQ(v[2].text, "王喆2999");
    f.read(7, v);
    EXPECT_TRUE(v[4].null);
    f.read(0, v);
    EXPECT_TRUE(v[2].null);
    EXPECT_EQ(v[5].integer, 0);
    EXPECT_FALSE(v[5].null);  // false is a value
}

TEST(ParadoxWriter, EmptyAndEncryptedTables) {
    TempDir dir;
    px::write(dir / "empty.db", {{"xqbh", pxfLong}}, {}, {.key_fields = 1});
    EXPECT_EQ(store::ParadoxFile(dir / "empty.db").header().record_count, 0);
    EXPECT_TRUE(fs::exists(dir / "empty.px"));
    px::write(dir / "passwd.db", {{"nameid", pxfAlpha, 20}}, {{"SYSTEM"}}, {.password = "secret"});
    try {
        store::ParadoxFile locked(dir / "passwd.db");
        FAIL() << "an encrypted table opened";
    } catch (const store::ParadoxError& e) {
        EXPECT_EQ(e.kind(), store::ParadoxError::Encrypted);
    }
}

TEST(OldInstallation, EveryTableIsWrittenFromTheModelWithItsIndex) {
    TempDir dir;
    const fs::path model = tools::build_old_model(dir / "model", kSmall);
    store::Database db(model.string(), false);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM jbxx_hxxk"), 30);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM ywcl_ywls_dw") + db.scalar_int("SELECT count(*) FROM ywcl_ywls_zx"), 90);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM ywcl_jcpzk1 WHERE jzrq = ''"), 1);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM ywcl_zqpzk2 WHERE jzrq <> ''"), 20);
    EXPECT_GT(db.scalar_int("SELECT count(*) FROM jbxx_hxxk WHERE hzxm LIKE '%喆%' OR hzxm LIKE '%堃%'"), 0);

    const fs::path tables = dir / "old" / "palvor_tables";
    tools::write_old_tables(db, tables);
    for (const auto& def : store::catalogue()) {
        const fs::path file = tables / (def.name + ".db");
        ASSERT_TRUE(fs::exists(file)) << def.name;
        EXPECT_EQ(store::ParadoxFile(file).header().record_count,
                  db.scalar_int("SELECT count(*) FROM " + store::quote_identifier(def.name)))
            << def.name;
        if (def.key.empty()) EXPECT_FALSE(fs::exists(px::index_path(file))) << def.name;
        else EXPECT_TRUE(index_covers(file)) << def.name;
    }

    // Variants change their one thing.
    tools::write_old_tables(db, dir / "upper" / "palvor_tables", tools::OldVariant::UpperCase);
    EXPECT_TRUE(fs::exists(dir / "upper" / "palvor_tables" / "JBXX_HXXK.DB"));
    EXPECT_TRUE(fs::exists(dir / "upper" / "palvor_tables" / "JBXX_HXXK.PX"));
    tools::write_old_tables(db, dir / "older" / "palvor_tables", tools::OldVariant::OlderLayout);
    store::ParadoxFile older(dir / "older" / "palvor_tables" / "jbxx_zhxxk.db");
    EXPECT_EQ(older.field_index("grbje_dw"), -1);
    EXPECT_EQ(older.field_index("grbl_dw"), int(older.header().fields.size()) - 1);
    tools::write_old_tables(db, dir / "missing" / "palvor_tables", tools::OldVariant::MissingTable);
    EXPECT_FALSE(fs::exists(dir / "missing" / "palvor_tables" / "jbxx_hxxk.db"));
    EXPECT_TRUE(tools::old_variant("text-in-number").has_value());
    EXPECT_FALSE(tools::old_variant("TEXT").has_value());
}

TEST(OldInstallation, ASetIsPackedAsOurBackupPacksIt) {
    TempDir dir;
    tools::make_old_installation(dir / "set", kSmall, tools::OldVariant::Full, true, dir / "model");
    EXPECT_TRUE(fs::exists(dir / "set" / "palvorbak.d00"));
    const auto info = maintenance::read_info_file(dir / "set" / "palvorfileinfo.dat");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->source, "palvor_tables");
    EXPECT_EQ(info->base, "palvorbak");
    EXPECT_EQ(info->destination.rfind("palvor_bakfiles\\", 0), 0u) << info->destination;
    EXPECT_FALSE(fs::exists(dir / "set" / "palvor_tables"));
    EXPECT_FALSE(fs::exists(dir / "model" / "old"));
}
