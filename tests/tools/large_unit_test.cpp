#include <gtest/gtest.h>

#include "business/voucher/batch_book.h"
#include "large_unit.h"
#include "support/data_root_fixture.h"

// The large unit's open batch is what the benchmarks post: it must pass the posting check, and
// its accounts must carry the names of their registry rows.
TEST(LargeUnit, TheOpenDepositBatchPassesThePostingCheck) {
    testing_support::DataRoot root;
    tools::LargeUnitSize size;
    size.households = 200;
    size.deposit_batch_lines = 60;
    tools::fill_large_unit(root.db, size);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_zhxxk a JOIN jbxx_xqxxk x ON x.xqbh = a.xqbh"
                                 " JOIN jbxx_zxxk z ON z.zbh = a.zbh WHERE a.xqmc <> x.xqmc OR a.zmc <> z.zmc"),
              0);
    const long long pzh = root.db.scalar_int("SELECT pzh FROM ywcl_jcpzk1 WHERE jzrq = ''");
    EXPECT_EQ(root.db.scalar_int("SELECT count(DISTINCT zhlx) FROM ywcl_jcpzk2 WHERE pzh = " + std::to_string(pzh)), 2);
    root.state.received_all = true;
    root.prompter.answer(ui::Button::Yes);
    EXPECT_TRUE(business::BatchBook(root.session, business::deposit_kind()).post(pzh)) << root.prompter.last_text();
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM ywcl_jcpzk2 WHERE jzrq = ''"), 0);
}
