/*
 * Fills a database with one small unit's roster: the unit's own record, three communities, four
 * buildings and twenty households in one transaction, then four deposit batches. Each batch is
 * written in its own transaction by add_deposit_batch, which numbers its lines, derives their
 * account numbers and totals them into the batch head. The first three batches are posted; the
 * fourth is not.
 */
#include "roster_fixture.h"

#include "store/sqlite.h"

namespace tools {

void add_deposit_batch(store::Database& db, std::int64_t pzh, const std::string& zzrq, bool posted,
                       const std::string& jcfs, const std::string& ph, const std::vector<RosterLine>& lines) {
    store::Transaction tx(db);
    // A batch not posted gets an empty jzrq, not NULL, on its lines and head.
    const std::string jzrq = posted ? zzrq : "";
    double total = 0;
    // ?3 fills both zzrq and skrq; every line gets the same unit rate.
    auto line = db.prepare(
        "INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, dwdjh, xqbh, zbh, hbh, fwlx, zhbh, zh, jczt,"
        " skrq, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje, grbje_dw, jzrq)"
        " VALUES (?1, ?2, ?3, '缴存', ?4, ?5, ?6, '000123', ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?3, '按比例', 0.02, ?14,"
        " ?15, ?16, ?17, ?18, ?19)");
    int ywxh = 0;
    for (const RosterLine& l : lines) {
        ++ywxh;
        const std::int64_t zhbh = pzh * 100 + ywxh;
        // Only household lines get the standard rate of 0.015; other lines get an empty kind and
        // 0.
        const bool household = l.zhlx == "到户";
        line.reset();
        line.bind(1, pzh).bind(2, ywxh).bind(3, zzrq).bind(4, l.zhlx).bind(5, l.zhzt).bind(6, l.zhlb).bind(7, l.xqbh)
            .bind(8, l.zbh).bind(9, l.hbh).bind(10, l.fwlx).bind(11, zhbh).bind(12, "6222" + std::to_string(zhbh))
            .bind(13, l.jczt).bind(14, l.dwbje).bind(15, household ? "按标准" : "").bind(16, household ? 0.015 : 0.0)
            .bind(17, l.grbje).bind(18, l.grbje_dw).bind(19, jzrq)
            .run();
        // The head's total adds all three amounts of each line, e.g. 18450.25 for batch 2.
        total += l.dwbje + l.grbje + l.grbje_dw;
    }
    // jczje and sjjczje are the same total, jzbs is the line count, and czsj repeats the batch
    // date.
    db.prepare("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, ph, jczje, sjjczje, jzbs, jzrq, czy, czsj)"
               " VALUES (?1, ?2, '缴存', ?3, ?4, ?5, ?5, ?6, ?7, 'SYSTEM', ?2)")
        .bind(1, pzh).bind(2, zzrq).bind(3, jcfs).bind(4, ph).bind(5, total).bind(6, ywxh).bind(7, jzrq)
        .run();
    tx.commit();
}

void fill_roster_fixture(store::Database& db) {
    store::Transaction tx(db);
    // No WHERE clause: every row of jbxx_dwxxk is changed.
    db.exec("UPDATE jbxx_dwxxk SET dwdjh = '000123', dwmc = '滨江市阳光物业管理有限公司', jbjgbh = '3301001',"
            " yhzh = '3301040160000123', khyhjhh = '中国工商银行滨江支行 102331000123'");
    auto community = db.prepare("INSERT INTO jbxx_xqxxk (xqbh, xqxh, xqmc, xqdz, dwdjh) VALUES (?1, ?1, ?2, ?3, '000123')");
    community.bind(1, 1).bind(2, "北苑").bind(3, "江南大道18号").run();
    community.reset();
    community.bind(1, 2).bind(2, "安居苑").bind(3, "滨安路200号").run();
    community.reset();
    community.bind(1, 3).bind(2, kQuotedCommunity).bind(3, "西兴路7号").run();
    auto building = db.prepare(
        "INSERT INTO jbxx_zxxk (zbh, zxh, zmc, zlx, zcs, slzmj, sldj, slzje, fwlx, dwdjh, xqbh)"
        " VALUES (?1, ?1, ?2, ?3, ?4, 5600.5, 3200, 17921600, '房改房', '000123', ?5)");
    struct B {
        int zbh;
        const char* zmc;
        const char* zlx;
        int zcs, xqbh;
    };
    // Buildings 1 and 2 are in community 2, building 3 in community 1 and building 4 in
    // kQuotedCommunity.
    for (B b : {B{1, "1幢", "多层", 6, 2}, B{2, "10幢", "高层", 18, 2}, B{3, "3幢", "多层", 7, 1}, B{4, "1幢", "多层", 5, 3}}) {
        building.reset();
        building.bind(1, b.zbh).bind(2, b.zmc).bind(3, b.zlx).bind(4, b.zcs).bind(5, b.xqbh).run();
    }
    static const char* kOwners[] = {"王建国", "李秀英", "张伟",   "刘洋",   "陈静",   "杨帆",
                                    "赵磊",   "黄丽",   "周杰",   "吴敏",   "徐涛",   "孙艳",
                                    "胡军",   "朱芳",   "高勇",   "林娜",   "何强",   "郭丽华",
                                    "马超",   "罗平"};
    auto household = db.prepare(
        "INSERT INTO jbxx_hxxk (hbh, hxh, fhxm, dyh, cg, fh, fwlx, hzxm, hzzjlx, hzzjh, jzmj, fgcbj, dj, zj, dwdjh, xqbh, zbh)"
        " VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, '公民身份证', ?8, 89.5, 1500, 3000, 268500, '000123', ?9, ?10)");
    for (int h = 1; h <= 20; ++h) {
        // Households 1–17 are in building 2, 18–19 in building 1 and 20 in building 4, with k
        // counting from 0 within each building. Each nine go up one unit's floors, e.g. h = 11
        // gives k = 10, unit 2, floor 2, room 202, "2-202".
        const int zbh = h <= 17 ? 2 : (h <= 19 ? 1 : 4), xqbh = zbh == 4 ? 3 : 2;
        const int k = h <= 17 ? h - 1 : h - 18;
        const std::string dy = std::to_string(k / 9 + 1), cg = std::to_string(k % 9 + 1),
                          fh = std::to_string((k % 9 + 1) * 100 + k / 9 + 1);
        household.reset();
        household.bind(1, h).bind(2, dy + "-" + fh).bind(3, dy).bind(4, cg).bind(5, fh)
            .bind(6, h <= 17 ? "房改房" : "商品房").bind(7, kOwners[h - 1])
            .bind(8, "33010419800101" + std::to_string(1000 + h)).bind(9, xqbh).bind(10, zbh)
            .run();
    }
    // Committed before the batches, which each open a transaction of their own.
    tx.commit();

    std::vector<RosterLine> first;
    // One opening line per household of building 2; household 17 has 0 as its last amount.
    for (int h = 1; h <= 17; ++h)
        first.push_back({"到户", "房改房", "活期", "活期存款", "初存", 2, 2, h, 1200.0 + h, h == 17 ? 0.0 : 600.5});
    add_deposit_batch(db, 1, "2024-03-01", true, "转账", "10000001", first);
    add_deposit_batch(db, 2, "2024-03-02", true, "支票", "20000002",
                      {{"到户", "房改房", "活期", "活期存款", "续存", 2, 2, 1, 100, 50},
                       {"到户", "房改房", "活期", "活期存款", "续存", 2, 2, 2, 100, 50},
                       {"到户", "房改房", "活期", "活期存款", "续存", 2, 2, 3, 100, 50},
                       {"到幢", "商品房", "活期", "活期存款", "初存", 2, 1, 0, 5000},
                       {"到幢", "商品房", "活期", "活期存款", "初存", 2, 2, 0, 3000},
                       {"到幢", "商品房", "活期", "活期存款", "初存", 3, 4, 0, 0},
                       {"到单位", "商品房", "活期", "活期存款", "初存", 0, 0, 0, 8000.25},
                       {"到小区", "商品房", "活期", "活期存款", "初存", 1, 0, 0, 2000}});
    add_deposit_batch(db, 3, "2024-03-05", true, "现金送款薄", "",
                      {{"到户", "商品房", "定期", "一年定期存款", "初存", 3, 4, 20, 0, 300},
                       {"到户", "商品房", "活期", "活期存款", "初存", 2, 1, 18, 150, 150}});
    // The only batch not posted, for household 19.
    add_deposit_batch(db, 4, "2024-03-06", false, "转账", "40000004",
                      {{"到户", "集资建房", "活期", "活期存款", "初存", 2, 1, 19, 99999, 99999}});
}

}  // namespace tools
