#pragma once
// A unit with community 阳光小区 (buildings 1幢 and 2幢; households 1-101 and O'Brien in 1幢),
// building account 50 (B50, 活期, balance 500) and household account 60 (H60, 一年定期) in 1幢,
// empty batch 5, and a 到幢 line entry that saves as it stands (a new account 1, XKH1000001).
#include <string>

#include "base/app_state.h"
#include "business/deposit/deposit_line_entry.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/table_text.h"

namespace testing_support {

struct LineEntryFixture {
    DataRoot root;

    LineEntryFixture() {
        root.state.received_all = true;
        store::load_unit_identity(root.state, root.db);
        root.db.exec(
            "INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqdz) VALUES (1, '阳光小区', '和平路1号'), (2, '月亮小区', '');"
            "INSERT INTO jbxx_zxxk (zbh, zmc, zlx, zcs, slzmj, sldj, slzje, xqbh) VALUES"
            " (11, '1幢', '多层', 6, 900.5, 2000, 1801000, 1), (12, '2幢', '高层', 18, 0, 0, 0, 1);"
            "INSERT INTO jbxx_hxxk (hbh, fhxm, dyh, cg, fh, fwlx, hzxm, hzzjlx, hzzjh, jzmj, fgcbj, dj, zj, xqbh, zbh)"
            " VALUES (101, '1-101', '1', '1', '101', '商品房', '张三', '护照', 'G123', 90, 500, 2000, 180000, 1, 11),"
            " (102, 'O''Brien', '1', '1', '102', '房改房', '', '公民身份证', '', 0, 0, 0, 0, 1, 11);"
            "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqbh, xqmc, zbh, zmc, hbh, hmc, ye, dwbje, grbje,"
            " dwjc_yjlx, dwbl, grjc_yjlx, grbl, fwlx, ll) VALUES"
            " (50, 'B50', '到幢', '活期', '活期存款', 1, '阳光小区', 11, '1幢', 0, '', 500, 500, 0, '按标准', 2, '', 0, '房改房', 0.35),"
            " (60, 'H60', '到户', '定期', '一年定期存款', 1, '阳光小区', 11, '1幢', 101, '1-101', 80, 30, 50, '按比例', 1, '按比例', 1, '商品房', 1.5);"
            "INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, jczje, jzrq) VALUES (5, '2024-03-01', '缴存', '现金', 0, '');");
    }

    // A 到幢 line of 100 into a new account 1 of 阳光小区 2幢.
    static business::LineEntry building_line() {
        business::LineEntry e;
        e.ywxh = "1";
        e.zzrq = "2024-03-01";
        e.zhlx = "到幢";
        e.zhzt = "活期";
        e.zhlb = "活期存款";
        e.ll = "0.35";
        e.skrq = "2024-03-02";
        e.fwlx = "房改房";
        e.xqmc = "阳光小区";
        e.zmc = "2幢";
        e.dwjc_yjlx = e.grjc_yjlx = "按比例";
        e.dwbl = e.grbl = e.grbje = "0";
        e.dwbje = "100";
        e.zhbh = "1";
        e.yhzh = "XKH1000001";
        return e;
    }
    // A 到户 line of 0.1 + 0.2 for O'Brien into a new account 2.
    static business::LineEntry household_line() {
        business::LineEntry e = building_line();
        e.zhlx = "到户";
        e.zmc = "1幢";
        e.hmc = "O'Brien";
        e.fwlx = "商品房";
        e.dwbje = "0.1";
        e.grbje = "0.2";
        e.grbl = "1.5";
        e.zhbh = "2";
        e.yhzh = "XKH1000002";
        return e;
    }

    std::string row(const std::string& sql) {
        auto st = root.db.prepare(sql);
        if (!st.step()) return "none";
        std::string out;
        for (int i = 0; i < st.column_count(); ++i) out += (i ? "|" : "") + st.text(i);
        return out;
    }
    std::string snapshot() {
        return tables_text(root.db, {"ywcl_jcpzk2", "jbxx_zhxxk", "jbxx_xqxxk", "jbxx_zxxk", "jbxx_hxxk"});
    }
};

}  // namespace testing_support
