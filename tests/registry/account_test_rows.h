/*
 * Inserts one jbxx_zhxxk row from an AccountRow, whose defaults describe a household
 * current-deposit account, so tests set only the fields they vary.
 */
#pragma once
// Accounts written straight into jbxx_zhxxk for the account tests.
#include <string>

#include "store/sqlite.h"

namespace testing_support {

struct AccountRow {
    long long zhbh = 0;
    std::string zhlx = "到户", zhzt = "活期", zhlb = "活期存款";
    double ye = 0, dwbje = 0, grbje = 0;
    long long xqbh = 0, zbh = 0, hbh = 0;
    std::string xqmc, zmc, hmc;
    std::string khrq = "2024-01-15";
    double gblx_dw = 0, gblx_gr = 0;
};

inline void insert_account(store::Database& db, const AccountRow& a) {
    // ?12 fills both khrq and qxrq, and dqrq is always empty.
    auto st = db.prepare(
        "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqbh, xqmc, zbh, zmc, hbh, hmc, khrq, qxrq, dqrq, ye,"
        " dwbje, grbje, gblx_dw, gblx_gr) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?12, '', ?13, ?14,"
        " ?15, ?16, ?17)");
    // yhzh is derived from zhbh, e.g. zhbh 7 gives 6222 followed by 1007, which is 62221007.
    st.bind(1, std::int64_t(a.zhbh)).bind(2, "6222" + std::to_string(1000 + a.zhbh)).bind(3, a.zhlx).bind(4, a.zhzt);
    st.bind(5, a.zhlb).bind(6, std::int64_t(a.xqbh)).bind(7, a.xqmc).bind(8, std::int64_t(a.zbh)).bind(9, a.zmc);
    st.bind(10, std::int64_t(a.hbh)).bind(11, a.hmc).bind(12, a.khrq).bind(13, a.ye).bind(14, a.dwbje);
    st.bind(15, a.grbje).bind(16, a.gblx_dw).bind(17, a.gblx_gr);
    st.run();
}

}  // namespace testing_support
