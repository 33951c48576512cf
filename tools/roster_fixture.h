#pragma once
// A small unit for the roster tests and screenshots: communities and buildings whose GBK order
// differs from code-point order (安居苑 before 北苑, 到幢 before 到单位), a community named
// O'Brien花园, 17 households in one building, 房改房 and 商品房, 初存 and 续存, lines of every
// account level, and posted and unposted deposit batches.
#include <cstdint>
#include <string>
#include <vector>

namespace store {
class Database;
}

namespace tools {

struct RosterLine {
    std::string zhlx;  // 到单位 / 到小区 / 到幢 / 到户
    std::string fwlx = "商品房";
    std::string zhzt = "活期";
    std::string zhlb = "活期存款";
    std::string jczt = "初存";
    std::int64_t xqbh = 0, zbh = 0, hbh = 0;
    double dwbje = 0, grbje = 0, grbje_dw = 0;
};

// A deposit batch with its lines; posted batches carry `zzrq` as their posting date.
void add_deposit_batch(store::Database& db, std::int64_t pzh, const std::string& zzrq, bool posted,
                       const std::string& jcfs, const std::string& ph, const std::vector<RosterLine>& lines);

// The registry of the fixture and its batches: 1 (posted, 17 初存 房改房 households of 安居苑 10幢),
// 2 (posted: 续存 households, building, unit and community lines), 3 (posted, 2024-03-05:
// O'Brien花园 and a 定期 line), 4 (not posted).
void fill_roster_fixture(store::Database& db);

inline constexpr const char* kQuotedCommunity = "O'Brien花园";

}  // namespace tools
