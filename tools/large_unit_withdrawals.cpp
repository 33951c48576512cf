// The large unit's accounts beyond the households' current ones, and its withdrawal batches.
#include <string>
#include <tuple>
#include <vector>

#include "base/format.h"
#include "large_unit.h"
#include "store/sqlite.h"

namespace tools {
namespace {

// Buildings and households choose their fixed-term category by number modulo 6; for example,
// building 8 gets kFixed[2] and household 30 gets kFixed[0].
const char* kFixed[] = {"三个月定期存款", "六个月定期存款", "一年定期存款", "二年定期存款", "三年定期存款", "五年定期存款"};

// Household accounts of batch lines: place, number and bank account, every `step`-th household.
struct Owner {
    // These are the community, building, household and account numbers as jbxx_zhxxk holds them;
    // yhzh is copied into each line's zh column.
    std::int64_t xqbh, zbh, hbh, zhbh;
    std::string yhzh;
};

// Returns at most `count` current household accounts in zhbh order. It returns fewer if the table
// holds fewer, and an empty vector if it holds none.
std::vector<Owner> household_accounts(store::Database& db, int count) {
    std::vector<Owner> out;
    auto read = db.prepare("SELECT xqbh, zbh, hbh, zhbh, yhzh FROM jbxx_zhxxk WHERE zhlx = '到户' AND zhzt = '活期'"
                           " ORDER BY zhbh LIMIT ?1");
    read.bind(1, std::int64_t(count));
    while (read.step()) out.push_back({read.integer(0), read.integer(1), read.integer(2), read.integer(3), read.text(4)});
    return out;
}

// A withdrawal batch of `lines` household lines, 1 of unit and 1.5 of personal principal each,
// planned as the lines sum; posted on `jzrq` unless it is empty.
long long write_batch(store::Database& db, const std::vector<Owner>& owners, std::size_t first, int lines,
                      const std::string& jzrq) {
    // The new batch number is one past the largest in ywcl_zqpzk1, or 1 on an empty table. It is
    // read before any line is written so that the lines and the header share it.
    const long long pzh = db.scalar_int("SELECT coalesce(max(pzh), 0) + 1 FROM ywcl_zqpzk1");
    auto line = db.prepare(
        "INSERT INTO ywcl_zqpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, dwdjh, xqbh, zbh, hbh, zhbh, zh, jczt, zqrq,"
        " zqlx, zqbj_dw, zqbj_gr, zqbj_lx, jzrq)"
        " VALUES (?1, ?2, '2024-06-01', '支取', '到户', '活期', '活期存款', '000001', ?3, ?4, ?5, ?6, ?7, '部分支取',"
        " '2024-06-01', 0, 1, 1.5, 0, ?8)");
    // Lines are numbered ywxh 1..lines. Owners are taken from first + y, wrapping round the
    // vector: with 3 owners, first 0 and 5 lines, the picks are owners 1, 2, 0, 1, 2.
    for (int y = 1; y <= lines; ++y) {
        const Owner& o = owners[(first + std::size_t(y)) % owners.size()];
        // One prepared insert serves every line, so it is reset before the next line's values are
        // bound.
        line.reset();
        line.bind(1, std::int64_t(pzh)).bind(2, y).bind(3, o.xqbh).bind(4, o.zbh).bind(5, o.hbh).bind(6, o.zhbh)
            .bind(7, o.yhzh).bind(8, jzrq).run();
    }
    // Each line withdraws 1 + 1.5 = 2.5, so 500 lines plan a total of 1250.
    const double total = palvor::decimal(2.5 * lines);
    // jczje and sjjczje both get the lines' sum and jzbs gets the line count. An empty jzrq leaves
    // the batch unposted.
    db.prepare("INSERT INTO ywcl_zqpzk1 (pzh, zzrq, pzlx, jcfs, ph, zqqx, zqyt, jczje, sjjczje, jzbs, jzrq, czy, czsj)"
               " VALUES (?1, '2024-06-01', '支取', '主动付款', '', '', '房屋维修', ?2, ?2, ?3, ?4, 'SYSTEM', '2024-06-01')")
        .bind(1, std::int64_t(pzh)).bind(2, total).bind(3, lines).bind(4, jzrq).run();
    return pzh;
}

}  // namespace

// Runs in one transaction. New account numbers continue after the largest zhbh already present.
void add_other_accounts(store::Database& db) {
    store::Transaction tx(db);
    // This is 0 on an empty table. add increments it before each insert, so the first new account
    // is the largest existing number plus one.
    std::int64_t zhbh = db.scalar_int("SELECT coalesce(max(zhbh), 0) FROM jbxx_zhxxk");
    auto account = db.prepare(
        "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, cczmffbz, fwlx, xqbh, xqmc, zbh, zmc, hbh, hmc, khrq, qxrq,"
        " dqrq, ll, ye, dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje, gblx_gr)"
        " VALUES (?1, ?2, ?3, ?4, ?5, '未发放', '商品房', ?6, ?7, ?8, ?9, ?10, ?11, '2024-01-15', '2024-01-15',"
        " ?12, 0.35, ?13, '按比例', 0.02, ?13, '', 0, 0, 0)");
    // The bank account is "3303" followed by 800000000 + zhbh; for example, zhbh 120 gives
    // "3303800000120". Every account opens with 5000 as both ye and dwbje.
    auto add = [&](const char* type, const char* state, const char* category, std::int64_t xqbh, const std::string& xqmc,
                   std::int64_t zbh, const std::string& zmc, std::int64_t hbh, const std::string& hmc, const char* due) {
        ++zhbh;
        account.reset();
        account.bind(1, zhbh).bind(2, "3303" + std::to_string(800000000LL + zhbh)).bind(3, type).bind(4, state)
            .bind(5, category).bind(6, xqbh).bind(7, xqmc).bind(8, zbh).bind(9, zmc).bind(10, hbh).bind(11, hmc)
            .bind(12, due).bind(13, 5000.0).run();
    };
    // Every building: a current, a fixed-term (due in the past or not before 2099, by turns) and a
    // sealed account.
    auto buildings = db.prepare(
        "SELECT z.xqbh, x.xqmc, z.zbh, z.zmc FROM jbxx_zxxk z JOIN jbxx_xqxxk x ON x.xqbh = z.xqbh ORDER BY z.zbh");
    // Each building gets three accounts in the order current, fixed-term, sealed, so the
    // building's numbers are consecutive.
    while (buildings.step()) {
        const std::int64_t b = buildings.integer(2);
        const std::string xqmc = buildings.text(1), zmc = buildings.text(3);
        add("到幢", "活期", "活期存款", buildings.integer(0), xqmc, b, zmc, 0, "", "");
        // Odd building numbers fall due on 2099-12-31 and even ones on 2025-06-30.
        add("到幢", "定期", kFixed[b % 6], buildings.integer(0), xqmc, b, zmc, 0, "", b % 2 ? "2099-12-31" : "2025-06-30");
        add("到幢", "封存", "封存存款", buildings.integer(0), xqmc, b, zmc, 0, "", "");
    }
    // Every tenth household: a fixed-term account, due or not by turns.
    auto households = db.prepare(
        "SELECT xqbh, xqmc, zbh, zmc, hbh, hmc FROM jbxx_zhxxk WHERE zhlx = '到户' AND hbh % 10 = 0 ORDER BY hbh");
    // The rows are collected before any insert. The new household accounts also have zhlx '到户' and
    // a household number divisible by 10, so inserting while the query still steps could feed them
    // back into it.
    std::vector<std::tuple<std::int64_t, std::string, std::int64_t, std::string, std::int64_t, std::string>> rows;
    while (households.step())
        rows.emplace_back(households.integer(0), households.text(1), households.integer(2), households.text(3),
                          households.integer(4), households.text(5));
    for (const auto& [q, xqmc, z, zmc, h, hmc] : rows)
        add("到户", "定期", kFixed[h % 6], q, xqmc, z, zmc, h, hmc, h % 20 ? "2099-12-31" : "2025-06-30");
    tx.commit();
}

// Each batch b starts at owner b × lines_per_batch. For example, with 500 lines, batch 2 begins at
// owners[1001], so successive batches cover different households until the owner list wraps.
void add_posted_withdrawals(store::Database& db, int batches, int lines_per_batch) {
    store::Transaction tx(db);
    const auto owners = household_accounts(db, 100000);
    // With no current household accounts, it returns before commit and writes no batch.
    if (owners.empty()) return;
    // Every batch is posted on 2024-06-02 and numbered one past the batch before.
    for (int b = 0; b < batches; ++b) write_batch(db, owners, std::size_t(b) * lines_per_batch, lines_per_batch, "2024-06-02");
    tx.commit();
}

long long add_withdrawal_batch(store::Database& db, int lines) {
    store::Transaction tx(db);
    // Exactly `lines` owners are read, so when that many exist no household appears twice. Because
    // picks start at index 1, the last line wraps to owners[0].
    const auto owners = household_accounts(db, lines);
    // The empty posting date keeps this batch open.
    const long long pzh = write_batch(db, owners, 0, lines, "");
    tx.commit();
    return pzh;
}

}  // namespace tools
