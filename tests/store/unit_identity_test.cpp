/*
 * Tests how AppState builds its directory paths and how load_unit_identity copies the unit's row
 * from jbxx_dwxxk into AppState and updates that row's combined sbxzbz flag. It also pins the
 * fixed results of password_digest. DataRoot supplies a data directory with its database and
 * state.
 */
#include <gtest/gtest.h>

#include "store/unit_identity.h"
#include "base/app_state.h"
#include "store/passwd.h"
#include "support/data_root_fixture.h"

using testing_support::DataRoot;

TEST(AppState, DataRootHasExactlyOneTrailingSeparator) {
    palvor::AppState s;
    s.set_directories("/data/unit");
    EXPECT_EQ(s.data_root, "/data/unit/");
    EXPECT_EQ(s.tables_dir, "/data/unit/palvor_tables/");
    // A root of / already ends in its separator, so none is added.
    s.set_directories("/");
    EXPECT_EQ(s.data_root, "/");
    EXPECT_EQ(s.start_dir, "/");
}

TEST(UnitIdentity, LoadsTheUnitAndCombinesTheReceivedFlags) {
    DataRoot root;
    root.db.exec("UPDATE jbxx_dwxxk SET dwmc = '阳光物业', jbjgbh = '0101', sbxzbz_dwdj='1', sbxzbz_dwkh='1',"
                 " sbxzbz_xqxx='1', sbxzbz_zxx='1', sbxzbz_hxx='1', sbxzbz_zhxx='1', sbxzbz_ywls='0'");
    store::load_unit_identity(root.state, root.db);
    EXPECT_EQ(root.state.unit_dwdjh, "000001");
    EXPECT_EQ(root.state.unit_dwmc, "阳光物业");
    EXPECT_EQ(root.state.unit_jbjgbh, "0101");
    EXPECT_TRUE(root.state.received_all);
    // received_all is true here although sbxzbz_ywls is '0', while the combined sbxzbz column
    // becomes '0'.
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz = '0'"), 1);

    root.db.exec("UPDATE jbxx_dwxxk SET sbxzbz_ywls = '1'");
    store::load_unit_identity(root.state, root.db);
    // With sbxzbz_ywls set to '1', the combined flag becomes '1' on the next load.
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz = '1'"), 1);
}

TEST(UnitIdentity, EmptyUnitTableClearsTheIdentity) {
    DataRoot root;
    store::load_unit_identity(root.state, root.db);
    root.db.exec("DELETE FROM jbxx_dwxxk");
    // Loading once with the unit present and then with no row checks that values set earlier are
    // cleared, not kept.
    store::load_unit_identity(root.state, root.db);
    EXPECT_EQ(root.state.unit_dwdjh, "");
    EXPECT_EQ(root.state.unit_dwmc, "");
    EXPECT_TRUE(root.state.received_all);
}

TEST(PasswordDigest, KnownValues) {
    EXPECT_EQ(store::password_digest(""), 0);
    EXPECT_EQ(store::password_digest("abc"), 151040);
    // A single character gives its byte value times 256: 97 * 256 = 24832.
    EXPECT_EQ(store::password_digest("a"), 97 * 256);
    // Long passwords fold back under 999999999 and stay non-negative.
    int d = store::password_digest("密码密码密码密码密码密码密码密");
    EXPECT_GE(d, 0);
    EXPECT_LE(d, 999999999);
}
