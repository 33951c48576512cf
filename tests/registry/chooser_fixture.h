/*
 * Builds the chooser tests' data on top of DataRoot. The constructor inserts communities,
 * buildings and households in one SQL batch, adds accounts one by one through account(), and
 * finally fills the balance, house type and deposit-rule columns of account 9 only, so a chosen
 * row can be checked field by field.
 */
#pragma once
// A small registry for the chooser tests: two communities, three buildings, three households (two
// of one name in different buildings) and accounts of every type, stored out of key order, one
// of them received with the number 0.
#include "support/data_root_fixture.h"

namespace testing_support {

struct ChooserData {
    DataRoot root;

    ChooserData() {
        root.db.exec(
            "INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqdz) VALUES (1, '阳光小区', '中山路1号'), (2, '幸福家园', '解放路8号');"
            "INSERT INTO jbxx_zxxk (zbh, zmc, zlx, zcs, slzmj, sldj, slzje, xqbh) VALUES"
            " (1, '1幢', '高层', 18, 9000.5, 3000, 27001500, 1), (2, '2幢', '多层', 6, 0, 0, 0, 1),"
            " (3, '1幢', '多层', 7, 0, 0, 0, 2);"
            "INSERT INTO jbxx_hxxk (hbh, fhxm, dyh, cg, fh, fwlx, hzxm, hzzjlx, hzzjh, jzmj, fgcbj, dj, zj, xqbh, zbh)"
            " VALUES (1, '1-1-101', '1', '1', '101', '房改房', '张伟', '公民身份证', '330102199001010011', 89.5, 1200,"
            " 3000, 268500, 1, 1), (2, '1-1-102', '1', '1', '102', '商品房', '李芳', '护照', 'E1234567', 0, 0, 0, 0, 1, 1),"
            " (3, '1-1-101', '1', '1', '101', '商品房', '王强', '公民身份证', '', 0, 0, 0, 0, 1, 2);");
        account(9, "到户", "定期", "一年定期存款", "阳光小区", "1幢", "1-1-101");
        account(3, "到户", "活期", "活期存款", "阳光小区", "1幢", "1-1-101");
        account(5, "到户", "定期", "五年定期存款", "阳光小区", "1幢", "1-1-102");
        account(7, "到户", "定期", "一年定期存款", "阳光小区", "2幢", "1-1-101");
        account(2, "到幢", "活期", "活期存款", "阳光小区", "1幢", "");
        account(1, "到单位", "活期", "活期存款", "", "", "");
        account(4, "到小区", "定期", "三个月定期存款", "幸福家园", "", "");
        account(0, "到户", "定期", "一年定期存款", "阳光小区", "1幢", "1-1-101");
        root.db.exec(
            "UPDATE jbxx_zhxxk SET fwlx = '房改房', ye = 1000.3, dwjc_yjlx = '按比例', dwbl = 0.02, dwbje = 600.1,"
            " grjc_yjlx = '按标准', grbl = 15, grbl_dw = 0.5, grbje = 400.2, gblx_gr = 12.34 WHERE zhbh = 9");
    }

    // Accounts point at their community, building and household by name, not by number; empty
    // names leave a level unset, as for the unit-wide account 1.
    void account(int zhbh, const char* zhlx, const char* zhzt, const char* zhlb, const char* xqmc, const char* zmc,
                 const char* hmc) {
        auto st = root.db.prepare(
            "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqmc, zmc, hmc) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        // The bank number is 3301 followed by 800000 + zhbh, e.g. 3301800009 for account 9, so
        // each account's number differs.
        st.bind(1, zhbh).bind(2, "3301" + std::to_string(800000 + zhbh)).bind(3, zhlx).bind(4, zhzt).bind(5, zhlb);
        st.bind(6, xqmc).bind(7, zmc).bind(8, hmc).run();
    }
};

}  // namespace testing_support
