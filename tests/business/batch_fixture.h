#pragma once
// A data root with one community, one building and one household that pass the posting check,
// and helpers to write deposit batches and lines and to snapshot the tables a flow may touch.
#include <string>

#include "base/app_state.h"
#include "business/voucher/batch_book.h"
#include "store/sqlite.h"
#include "support/data_root_fixture.h"
#include "support/table_text.h"

namespace testing_support {

struct BatchFixture {
    DataRoot root;
    const business::VoucherKind& kind;
    business::BatchBook book{root.session, kind};

    explicit BatchFixture(const business::VoucherKind& k = business::deposit_kind()) : kind(k) {
        root.state.received_all = true;
        root.state.login_name = "SYSTEM";
        root.db.exec(
            "INSERT INTO jbxx_xqxxk (xqbh, xqmc) VALUES (1, '小区甲');"
            "INSERT INTO jbxx_zxxk (zbh, zmc, xqbh, zcs, slzmj, sldj, slzje) VALUES (11, '1幢', 1, 6, 900, 2000, 1800000);"
            "INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh, jzmj, fgcbj, dj, zj) VALUES (101, '1-101', 1, 11, 90, 500, 2000, 180000);"
            "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, xqbh, zbh, hbh, ye) VALUES (7, 'A7', '到户', 1, 11, 101, 50);");
    }

    void batch(long long pzh, double jczje, const std::string& jzrq = "", double sjjczje = 0) {
        root.db.prepare("INSERT INTO " + kind.batch_table + " (pzh, zzrq, pzlx, jcfs, ph, jczje, sjjczje, jzrq, czy, czsj)"
                        " VALUES (?1, '2024-03-01', ?5, ?6, '12345678', ?2, ?3, ?4, 'SYSTEM', '2024-03-01')")
            .bind(1, std::int64_t(pzh)).bind(2, jczje).bind(3, sjjczje).bind(4, jzrq).bind(5, kind.pzlx)
            .bind(6, kind.methods.front()).run();
    }
    void line(long long pzh, long long ywxh, const std::string& zhlx, double dwbje, double grbje = 0,
              long long xqbh = 1, long long zbh = 11, long long hbh = 101) {
        // The kind's first two amount columns: unit and personal.
        root.db.prepare("INSERT INTO " + kind.line_table + " (pzh, ywxh, zzrq, pzlx, zhlx, xqbh, zbh, hbh, zhbh, zh, jczt, " +
                        kind.line_amounts[0] + ", " + kind.line_amounts[1] +
                        ") VALUES (?1, ?2, '2024-03-01', ?9, ?3, ?4, ?5, ?6, 7, 'A7', '续存', ?7, ?8)")
            .bind(1, std::int64_t(pzh)).bind(2, std::int64_t(ywxh)).bind(3, zhlx).bind(4, std::int64_t(xqbh))
            .bind(5, std::int64_t(zbh)).bind(6, std::int64_t(hbh)).bind(7, dwbje).bind(8, grbje).bind(9, kind.pzlx).run();
    }
    // Every row of the tables a batch flow may touch, as text.
    std::string snapshot() {
        return tables_text(root.db, {"ywcl_jcpzk1", "ywcl_jcpzk2", "ywcl_zqpzk1", "ywcl_zqpzk2", "jbxx_zhxxk", "jbxx_zxxk",
                                     "jbxx_hxxk"});
    }
    std::string jzrq(const std::string& table, long long pzh) {
        auto st = root.db.prepare("SELECT group_concat(DISTINCT jzrq) FROM " + table + " WHERE pzh = ?1");
        st.bind(1, std::int64_t(pzh));
        st.step();
        return st.text(0);
    }
};

}  // namespace testing_support
