/*
 * Fills a store::Database with a large generated unit: communities, buildings, households with one
 * account each, and deposit batches whose lines are grouped under batch headers, all in one
 * transaction committed at the end. Building and community counts come from the household count,
 * rounded up by the per-building and per-community sizes. add_deposit_batch also works on a
 * database that is already filled: it reads existing household accounts and buildings, opens
 * building accounts as needed and appends one batch numbered after the highest present.
 * Identifiers start at 1, and household h owns account h.
 */
#include "large_unit.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "base/format.h"
#include "store/sqlite.h"

namespace tools {
namespace {

const char* kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙"};
const char* kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "涛"};
const char* kPlaces[] = {"阳光", "幸福", "翠苑", "金色", "和平", "东方", "锦绣", "明珠", "华庭", "滨江"};

// The trailing number keeps names unique, since the two place parts repeat every 100 communities.
std::string community_name(int c) { return std::string(kPlaces[c % 10]) + kPlaces[(c / 10) % 10] + "小区" + std::to_string(c); }
// Building numbers restart in each community: b = 7 with 5 per community gives "2幢".
std::string building_name(int b, int per_community) { return std::to_string((b - 1) % per_community + 1) + "幢"; }

}  // namespace

// Every insert, the optional extras included, runs inside one transaction that commits only at the
// end.
void fill_large_unit(store::Database& db, const LargeUnitSize& size) {
    store::Transaction tx(db);
    auto community = db.prepare("INSERT INTO jbxx_xqxxk (xqbh, xqxh, xqmc, xqdz, dwdjh) VALUES (?1, 0, ?2, ?3, '000001')");
    auto building = db.prepare(
        "INSERT INTO jbxx_zxxk (zbh, zxh, zmc, zlx, zcs, slzmj, sldj, slzje, fwlx, dwdjh, xqbh)"
        " VALUES (?1, 0, ?2, ?3, 18, 9000, 3000, 27000000, '', '000001', ?4)");
    auto household = db.prepare(
        "INSERT INTO jbxx_hxxk (hbh, hxh, fhxm, dyh, cg, fh, fwlx, hzxm, hzzjlx, hzzjh, jzmj, fgcbj, dj, zj, dwdjh, xqbh, zbh)"
        " VALUES (?1, 0, ?2, ?3, ?4, ?5, '商品房', ?6, '公民身份证', ?7, 89.5, 1500, 3000, 268500, '000001', ?8, ?9)");
    auto account = db.prepare(
        "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, cczmffbz, fwlx, xqbh, xqmc, zbh, zmc, hbh, hmc, khrq, qxrq,"
        " ll, ye, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje)"
        " VALUES (?1, ?2, '到户', '活期', '活期存款', '未发放', '商品房', ?3, ?4, ?5, ?6, ?7, ?8, '2024-01-15', '2024-01-15',"
        " 0.35, ?9, '按比例', 0.02, ?10, '按比例', 0.02, ?10)");
    auto batch = db.prepare(
        "INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, ph, jczje, sjjczje, jzbs, jzrq, czy, czsj)"
        " VALUES (?1, '2024-01-15', '缴存', '转账', '11111111', ?2, ?2, ?3, '2024-01-16', 'SYSTEM', '2024-01-15')");
    auto line = db.prepare(
        "INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, dwdjh, xqbh, zbh, hbh, fwlx, zhbh, zh, jczt, skrq,"
        " dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje, jzrq)"
        " VALUES (?1, ?2, '2024-01-15', '缴存', '到户', '活期', '活期存款', '000001', ?3, ?4, ?5, '商品房', ?6, ?7, ?8,"
        " '2024-01-15', '按比例', 0.02, ?9, '按比例', 0.02, ?9, '2024-01-16')");

    // Counts round up, so the last building or community may be partly filled: 1000 households at
    // 72 per building give 14 buildings, and at 5 per community 3 communities. Both per-sizes must
    // be positive.
    const int per_building = size.households_per_building;
    const int buildings = (size.households + per_building - 1) / per_building;
    const int communities = (buildings + size.buildings_per_community - 1) / size.buildings_per_community;
    for (int c = 1; c <= communities; ++c) {
        community.reset();
        community.bind(1, c).bind(2, community_name(c)).bind(3, "城东路" + std::to_string(c) + "号").run();
    }
    for (int b = 1; b <= buildings; ++b) {
        building.reset();
        // Every third building is high-rise, and its community is (b - 1) /
        // buildings_per_community + 1.
        building.bind(1, b).bind(2, building_name(b, size.buildings_per_community))
            .bind(3, b % 3 ? "多层" : "高层").bind(4, (b - 1) / size.buildings_per_community + 1).run();
    }
    int pzh = 0, ywxh = 0;
    double batch_total = 0;
    for (int h = 1; h <= size.households; ++h) {
        // Household h is placed by the same integer division used for the counts; k is its
        // position within the building.
        int b = (h - 1) / per_building + 1;
        int c = (b - 1) / size.buildings_per_community + 1;
        int k = (h - 1) % per_building;
        // 20 flats per unit and two per floor: k = 44 gives unit 3, floor 3, flat 301.
        std::string dy = std::to_string(k / 20 + 1), cg = std::to_string(k % 20 / 2 + 1),
                    fh = std::to_string((k % 20 / 2 + 1) * 100 + k % 2 + 1);
        std::string fhxm = dy + "-" + cg + "-" + fh;
        std::string owner = std::string(kSurnames[h % 12]) + kGiven[h % 14] + (h % 3 ? kGiven[(h / 14) % 14] : "");
        household.reset();
        household.bind(1, h).bind(2, fhxm).bind(3, dy).bind(4, cg).bind(5, fh).bind(6, owner)
            .bind(7, "3301" + std::to_string(100000000000LL + h)).bind(8, c).bind(9, b).run();
        // The account balance is 2 * amount, split evenly into a unit part and a personal part of
        // amount each.
        double amount = 1000 + (h % 97) * 10.5;
        account.reset();
        account.bind(1, h).bind(2, "3301" + std::to_string(800000000LL + h)).bind(3, c).bind(4, community_name(c))
            .bind(5, b).bind(6, building_name(b, size.buildings_per_community)).bind(7, h).bind(8, fhxm).bind(9, 2 * amount).bind(10, amount).run();
        // Each line carries amount / 2 as both unit and personal part, so a line sums to amount,
        // which is what batch_total adds.
        for (int l = 0; l < size.lines_per_household; ++l) {
            // A new batch number starts whenever the previous batch was closed or none exists yet.
            if (ywxh == 0) ++pzh;
            ++ywxh;
            line.reset();
            line.bind(1, pzh).bind(2, ywxh).bind(3, c).bind(4, b).bind(5, h).bind(6, h)
                .bind(7, "3301" + std::to_string(800000000LL + h)).bind(8, l ? "续存" : "初存").bind(9, amount / 2).run();
            batch_total += amount;
            // A full batch gets its header with total and line count, then resets: 3 households
            // with 2 lines each at 5 lines per batch make batch 1 with 5 lines and batch 2 with 1.
            if (ywxh == size.lines_per_batch) {
                batch.reset();
                batch.bind(1, pzh).bind(2, batch_total).bind(3, ywxh).run();
                ywxh = 0;
                batch_total = 0;
            }
        }
    }
    // Header for the last, partly filled batch.
    if (ywxh) {
        batch.reset();
        batch.bind(1, pzh).bind(2, batch_total).bind(3, ywxh).run();
    }
    // Extras run inside the same transaction, before the commit.
    if (size.other_accounts) add_other_accounts(db);
    if (size.withdrawal_batches > 0) add_posted_withdrawals(db, size.withdrawal_batches, size.withdrawal_lines_per_batch);
    if (size.deposit_batch_lines > 0) add_deposit_batch(db, size.deposit_batch_lines);
    tx.commit();
}

// Appends one batch of the given number of lines and returns its batch number.
long long add_deposit_batch(store::Database& db, int lines) {
    store::Transaction tx(db);
    struct Owner {
        std::int64_t xqbh, zbh, hbh, zhbh;
        std::string yhzh, xqmc, zmc;
    };
    std::vector<Owner> households, buildings;
    // At most `lines` household accounts, lowest account number first; when there are fewer, the
    // lines cycle over them.
    auto read = db.prepare(
        "SELECT a.xqbh, a.zbh, a.hbh, a.zhbh, a.yhzh FROM jbxx_zhxxk a JOIN jbxx_hxxk h ON h.hbh = a.hbh"
        " WHERE a.zhlx = '到户' ORDER BY a.zhbh LIMIT ?1");
    read.bind(1, std::int64_t(lines));
    while (read.step()) households.push_back({read.integer(0), read.integer(1), read.integer(2), read.integer(3), read.text(4), "", ""});
    auto read_buildings = db.prepare(
        "SELECT z.xqbh, z.zbh, x.xqmc, z.zmc FROM jbxx_zxxk z JOIN jbxx_xqxxk x ON x.xqbh = z.xqbh ORDER BY z.zbh");
    while (read_buildings.step())
        buildings.push_back({read_buildings.integer(0), read_buildings.integer(1), 0, 0, "", read_buildings.text(2),
                             read_buildings.text(3)});
    // Both lists are required because lines cycle over each one modulo its size.
    if (households.empty() || buildings.empty()) throw std::runtime_error("no households or buildings for a batch");

    // The batch number follows the highest present, or is 1 on an empty table; new building
    // accounts are numbered after the highest existing account.
    const long long pzh = db.scalar_int("SELECT coalesce(max(pzh), 0) + 1 FROM ywcl_jcpzk1");
    std::int64_t next_zhbh = db.scalar_int("SELECT coalesce(max(zhbh), 0) FROM jbxx_zhxxk");
    auto account = db.prepare(
        "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, cczmffbz, fwlx, xqbh, xqmc, zbh, zmc, hbh, hmc, khrq, qxrq,"
        " ll, ye, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje)"
        " VALUES (?1, ?2, '到幢', '活期', '活期存款', '未发放', '商品房', ?3, ?4, ?5, ?6, 0, '', '2024-03-01', '2024-03-01',"
        " 0.35, ?7, '按比例', 0.02, ?7, '', 0, 0)");
    auto line = db.prepare(
        "INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, dwdjh, xqbh, zbh, hbh, fwlx, zhbh, zh, jczt, skrq,"
        " dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje, jzrq)"
        " VALUES (?1, ?2, '2024-03-01', '缴存', ?3, '活期', '活期存款', '000001', ?4, ?5, ?6, '商品房', ?7, ?8, ?9,"
        " '2024-03-01', '按比例', 0.02, ?10, ?11, ?12, ?13, '')");
    // Account number opened for each building in this batch, 0 until that building's first line.
    std::vector<std::int64_t> opened(buildings.size(), 0);
    double total = 0;
    int building_lines = 0, household_lines = 0;
    for (int ywxh = 1; ywxh <= lines; ++ywxh) {
        const double unit = 100 + (ywxh % 37) * 2.5;
        line.reset();
        line.bind(1, std::int64_t(pzh)).bind(2, ywxh).bind(10, unit);
        // Every fifth line goes to the next building in turn; its first visit opens a building
        // account with this amount as the balance and marks the line as an initial deposit, and
        // later visits mark continued deposits.
        if (ywxh % 5 == 0) {
            const std::size_t k = std::size_t(building_lines++) % buildings.size();
            const Owner& b = buildings[k];
            const bool first = opened[k] == 0;
            if (first) {
                opened[k] = ++next_zhbh;
                account.reset();
                account.bind(1, opened[k]).bind(2, "3302" + std::to_string(800000000LL + opened[k])).bind(3, b.xqbh)
                    .bind(4, b.xqmc).bind(5, b.zbh).bind(6, b.zmc).bind(7, unit).run();
            }
            // Building lines have no household and no personal part, so only the unit amount
            // counts toward the total.
            line.bind(3, "到幢").bind(4, b.xqbh).bind(5, b.zbh).bind(6, 0).bind(7, opened[k])
                .bind(8, "3302" + std::to_string(800000000LL + opened[k])).bind(9, first ? "初存" : "续存")
                .bind(11, "").bind(12, 0.0).bind(13, 0.0).run();
            total += unit;
        } else {
            // Household lines add an equal personal part, so each counts twice the unit amount
            // toward the total.
            const Owner& h = households[std::size_t(household_lines++) % households.size()];
            const double personal = unit;
            line.bind(3, "到户").bind(4, h.xqbh).bind(5, h.zbh).bind(6, h.hbh).bind(7, h.zhbh).bind(8, h.yhzh)
                .bind(9, "续存").bind(11, "按比例").bind(12, 0.02).bind(13, personal).run();
            total += unit + personal;
        }
    }
    // Planned as entered, actual and count as closing the line window stores them.
    auto batch = db.prepare(
        "INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, ph, jczje, sjjczje, jzbs, jzrq, czy, czsj)"
        " VALUES (?1, '2024-03-01', '缴存', '转账', '11111111', ?2, ?2, ?3, '', 'SYSTEM', '2024-03-01')");
    // The header is written after all lines, with the rounded total, the line count and no posting
    // date.
    batch.bind(1, std::int64_t(pzh)).bind(2, palvor::round2(total)).bind(3, lines).run();
    tx.commit();
    return pzh;
}

}  // namespace tools
