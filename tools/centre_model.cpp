/*
 * Builds a fund centre's model of one unit in memory from a CentreSize, with every value derived
 * from the index of the item it describes rather than from a random source. build_centre_model
 * checks the input, then Builder adds each community with its buildings and households. It then
 * opens accounts level by level (unit, community, building, household) and finally writes journal
 * rows that cycle over the accounts. This order is required: account balances use building areas
 * and household prices, and journal amounts are split from those balances. The name tables, date
 * helpers and identity-number generator serve all of these steps.
 */
#include "centre_model.h"

#include <chrono>
#include <cstdio>

#include "base/format.h"
#include "base/errors.h"

namespace tools {
namespace {

// Name parts are picked by index modulo the table size, so changing a table's length changes every
// generated name and address.
const char* kPlaces[] = {"阳光", "幸福", "翠苑", "金色", "和平", "东方", "锦绣", "明珠", "华庭", "滨江",
                         "紫荆", "丽景", "碧水", "春晓", "绿洲", "天鹅", "桂花", "望湖", "清河", "书香"};
const char* kSuffixes[] = {"小区", "家园", "花园", "苑", "新村", "公寓"};
const char* kDistricts[] = {"城东区", "城西区", "滨湖区", "高新区"};
const char* kRoads[] = {"解放路", "人民路", "文化路", "建设路", "中山路", "新华路", "湖滨路", "江南大道"};
const char* kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙",
                           "胡", "朱", "高", "林", "何", "郭", "马", "罗", "梁", "宋", "郑", "谢"};
const char* kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "涛", "明",
                        "超", "秀英", "华", "平", "刚", "桂英", "建国", "志强", "玉兰", "海燕", "文", "婷", "斌", "鹏", "霞"};
const char* kRegions[] = {"330102", "330103", "330104", "330105", "330106", "330108"};
// Journal rows take these operators in turn by row number.
const char* kOperators[] = {"王晓燕", "陈建国", "李红梅"};

// Element count of a built-in array as int, so index arithmetic with int loop variables needs no
// casts.
template <class T, std::size_t N>
constexpr int count_of(T (&)[N]) {
    return int(N);
}

// Zero-pads the value to at least width digits, e.g. pad(7, 3) gives "007"; a longer value is
// written in full, not cut.
std::string pad(long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    return buf;
}

// Uses std::chrono calendar days, so months and years roll over correctly: add_days(2023, 3, 1,
// 299) lands on 2023-12-25; palvor::date_text makes the text.
std::string add_days(int y, unsigned m, unsigned d, int days) {
    using namespace std::chrono;
    year_month_day ymd{sys_days{year{y} / month{m} / day{d}} + std::chrono::days{days}};
    return palvor::date_text(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// Reads year, month and day from fixed positions 0, 5 and 8, so the input must have the layout
// date_text writes.
std::string add_months(const std::string& date, int months) {
    // The month is made zero-based before adding so the carry into the year is a plain division:
    // "2023-11-15" plus 3 gives m = 13, then year 2024 and month index 1, i.e. 2024-02-15.
    int y = std::stoi(date.substr(0, 4)), m = std::stoi(date.substr(5, 2)) - 1 + months, d = std::stoi(date.substr(8, 2));
    y += m / 12;
    m %= 12;
    // The day is capped at 28 so the result exists in every month, February included.
    return palvor::date_text(y, m + 1, d > 28 ? 28 : d);
}

// An 18-character resident identity number with a correct check character.
std::string identity_number(int h) {
    // Region code chosen by h, then a birth date of 1950-01-01 plus (h * 2749 mod 18000) days as
    // eight digits, then h mod 1000 as three digits, giving 17 digits; the product is taken in
    // long long so large h cannot overflow int.
    std::string base = std::string(kRegions[h % count_of(kRegions)]);
    std::string birth = add_days(1950, 1, 1, int(h * 2749LL % 18000));
    base += birth.substr(0, 4) + birth.substr(5, 2) + birth.substr(8, 2) + pad(h % 1000, 3);
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    // Each of the 17 digits is multiplied by its position's weight; the sum mod 11 indexes the
    // check-character table on the next line.
    for (int i = 0; i < 17; ++i) sum += (base[std::size_t(i)] - '0') * weights[i];
    return base + "10X98765432"[sum % 11];
}

std::string owner_name(int h) {
    // Two indexes into the given-name table; the first also mixes in h / 24, so it shifts each
    // time the 24 surnames come round again.
    const int given = count_of(kGiven), first = (h * 7 + h / 24) % given, second = (h * 13 + 5) % given;
    std::string name = std::string(kSurnames[h % count_of(kSurnames)]) + kGiven[first];
    // Only owners whose h is not a multiple of 3 get a second given part, and if it would repeat
    // the first, the next table entry is used: h = 1 gives surname 1 with given parts 7 and 18,
    // while h = 0 gets just surname 0 and part 0.
    if (h % 3) name += kGiven[second == first ? (second + 1) % given : second];
    return name;
}

std::string community_name(int c) {
    // 20 places times 6 suffixes give 120 distinct bases; c = 20 is place 0 with suffix 1.
    const int places = count_of(kPlaces), kinds = places * count_of(kSuffixes);
    std::string name = std::string(kPlaces[c % places]) + kSuffixes[(c / places) % count_of(kSuffixes)];
    // From 120 on, a phase number keeps names unique: c = 125 becomes place 5, suffix 0 and "2期".
    if (c >= kinds) name += std::to_string(c / kinds + 1) + "期";
    return name;
}

// Codes and rate of one kind of deposit account; new_account copies them into each account it
// opens, and a nonzero months also gives a maturity date.
struct AccountKind {
    const char* ckzt;
    const char* cklb;
    double ll;
    int months;  // term of a fixed deposit
};
const AccountKind kCurrent{"hq", "wxjj_hq", 0.35, 0};
const AccountKind kSealed{"fc", "wxjj_fc", 0.35, 0};
const AccountKind kFixed[] = {{"dq", "wxjj_03", 1.1, 3},  {"dq", "wxjj_06", 1.3, 6},  {"dq", "wxjj_10", 1.5, 12},
                              {"dq", "wxjj_20", 2.1, 24}, {"dq", "wxjj_30", 2.75, 36}, {"dq", "wxjj_50", 2.75, 60}};

// The i-th account of one owner: current first, then fixed, then sealed, in turn.
const AccountKind& account_kind(int i, int owner) {
    // Current and sealed kinds take two of every three slots; the fixed kind depends only on the
    // owner, so all of one owner's fixed accounts share a term (owner 7 gets kFixed[1], six
    // months).
    if (i % 3 == 0) return kCurrent;
    if (i % 3 == 2) return kSealed;
    return kFixed[owner % count_of(kFixed)];
}

// Rejects input before anything is built: the unit number must be exactly six ASCII digits and no
// size may be negative, otherwise palvor::Error is thrown.
void check(const CentreUnit& unit, const CentreSize& s) {
    bool digits = unit.dwdjh.size() == 6;
    for (char ch : unit.dwdjh) digits = digits && ch >= '0' && ch <= '9';
    if (!digits) throw palvor::Error("单位登记号必须是6位数字：" + unit.dwdjh);
    for (int n : {s.communities, s.buildings_per_community, s.households_per_building, s.unit_accounts,
                  s.accounts_per_community, s.accounts_per_building, s.accounts_per_household, s.journal_rows})
        if (n < 0) throw palvor::Error("数量不能为负数：" + std::to_string(n));
}

// Holds the requested size and the model being filled; build moves the finished model out.
class Builder {
public:
    Builder(const CentreUnit& unit, const CentreSize& size) : size_(size) {
        m_.unit = unit;
        // The unit's own bank account embeds its registration number; journal transfer rows use it
        // as the counterpart account.
        m_.yhzh = "3305016171" + unit.dwdjh + "01";
    }

    CentreModel build() {
        for (int c = 0; c < size_.communities; ++c) {
            // Address parts also come from the index: district c mod 4, road (c * 5 + c / 4) mod 8
            // and house number c * 12 + 18, so c = 5 gives district 1, road 2 and number 78.
            m_.communities.push_back({community_name(c), std::string(kDistricts[c % count_of(kDistricts)]) +
                                                             kRoads[(c * 5 + c / 4) % count_of(kRoads)] +
                                                             std::to_string(c * 12 + 18) + "号"});
            // Buildings are added right after their community, so each building's community index
            // already exists.
            for (int b = 0; b < size_.buildings_per_community; ++b) add_building(c, b);
        }
        // Accounts need all households to exist because their balances use areas and prices; the
        // journal comes last because it splits those balances.
        add_accounts();
        add_journal();
        return std::move(m_);
    }

private:
    void add_building(int c, int b) {
        CentreBuilding bu;
        bu.community = c;
        bu.zmc = std::to_string(b + 1) + "幢";
        // Every third building (b = 2, 5, ...) is high-rise with 18 floors; the rest have 6.
        bu.zlx = b % 3 == 2 ? "gc" : "dc";
        bu.cs = bu.zlx == "gc" ? 18 : 6;
        // Sale price per square metre from the community and building indexes: c = 3, b = 1 gives
        // 4500 + 750 + 50 = 5300.
        bu.sldj = 4500 + (c % 10) * 250 + (b % 4) * 50;
        // Index the building will have once it is pushed at the end; each household stores it
        // before that push.
        const int index = int(m_.buildings.size());
        double area = 0;
        for (int k = 0; k < size_.households_per_building; ++k) {
            // h counts households over the whole model, so names and document numbers keep varying
            // across buildings.
            const int h = int(m_.households.size());
            // Two flats per floor, so a unit (dy) holds 2 * cs flats: in a 6-floor building k = 13
            // is unit 2, floor 1, flat 102, named "2-1-102".
            const int per_unit = 2 * bu.cs, floor = (k % per_unit) / 2 + 1;
            CentreHousehold ho;
            ho.community = c;
            ho.building = index;
            ho.dy = std::to_string(k / per_unit + 1);
            ho.cg = std::to_string(floor);
            ho.fh = std::to_string(floor * 100 + k % 2 + 1);
            ho.fhmc = ho.dy + "-" + ho.cg + "-" + ho.fh;
            ho.xm = owner_name(h);
            // Every 25th household uses document type "03" and gets an "E" number instead of an
            // identity number.
            ho.zjlx = h % 25 == 24 ? "03" : "01";
            ho.sfzh = ho.zjlx == "01" ? identity_number(h) : "E" + pad(10000000 + h % 90000000, 8);
            // Property type by h mod 10: 0 gives "01", 5 gives "04", the rest "03"; only "01" gets
            // a fgcbj amount below.
            ho.fwxz = h % 10 == 0 ? "01" : h % 10 == 5 ? "04" : "03";
            // Area from 60 to 139.99, with the product taken in long long so large h cannot
            // overflow int.
            ho.jzmj = 60 + double(h * 2917LL % 8000) / 100.0;
            ho.dj = bu.sldj;
            ho.fgcbj = ho.fwxz == "01" ? palvor::round2(ho.jzmj * 1480) : 0;
            area += ho.jzmj;
            m_.households.push_back(std::move(ho));
        }
        // A building with no households still gets a nonzero area, 3000 + b * 120.5, so its
        // building accounts have a balance.
        bu.slzmj = size_.households_per_building ? palvor::round2(area) : 3000 + b * 120.5;
        m_.buildings.push_back(std::move(bu));
    }

    // Opens the next account with ckbh equal to its position plus one and returns a reference into
    // accounts; the reference holds only until the next push, so each caller finishes with it
    // before opening another.
    CentreAccount& new_account(const char* zhlx, int i, int owner, const std::string& hm) {
        CentreAccount a;
        a.ckbh = std::int64_t(m_.accounts.size()) + 1;
        a.zh = "3305016172" + pad(a.ckbh, 8);
        a.zhlx = zhlx;
        const AccountKind& k = account_kind(i, owner);
        a.ckzt = k.ckzt;
        a.cklb = k.cklb;
        a.ll = k.ll;
        // The two fund-certificate states alternate by ckbh parity.
        a.cczm_ffbz = a.ckbh % 2 == 0 ? "yff" : "wff";
        a.hm = hm;
        // Opening date is 2023-03-01 plus ckbh mod 300 days, and the value date matches it.
        a.khrq = add_days(2023, 3, 1, int(a.ckbh % 300));
        a.qxrq = a.khrq;
        if (k.months) a.dqrq = add_months(a.khrq, k.months);
        m_.accounts.push_back(std::move(a));
        return m_.accounts.back();
    }

    // Sets a fixed-amount ("abz") unit contribution equal to the whole rounded balance, with a
    // zero ratio.
    static void unit_part(CentreAccount& a, double ye) {
        a.ye = palvor::round2(ye);
        a.dwjc_yjlx = "abz";
        a.dwbl = 0;
        a.dwbje = a.ye;
    }

    void add_accounts() {
        // Levels are opened W, Q, Z, then H, so ckbh runs in that order; unit accounts use owner 0
        // for the kind choice.
        for (int i = 0; i < size_.unit_accounts; ++i) unit_part(new_account("W", i, 0, m_.unit.dwmc), 50000 + i * 1000);
        for (int c = 0; c < int(m_.communities.size()); ++c)
            for (int i = 0; i < size_.accounts_per_community; ++i) {
                CentreAccount& a = new_account("Q", i, c, m_.communities[std::size_t(c)].xqmc);
                a.community = c;
                unit_part(a, 20000 + (c % 50) * 500 + i * 100);
            }
        for (int b = 0; b < int(m_.buildings.size()); ++b)
            for (int i = 0; i < size_.accounts_per_building; ++i) {
                // bu here and ho below stay valid across new_account because only accounts grows.
                const CentreBuilding& bu = m_.buildings[std::size_t(b)];
                CentreAccount& a = new_account("Z", i, b, m_.communities[std::size_t(bu.community)].xqmc + bu.zmc);
                a.community = bu.community;
                a.building = b;
                // Building balance is five per square metre of area divided by the account's
                // position: an area of 400 gives 2000 for i = 0 and 1000 for i = 1.
                unit_part(a, bu.slzmj * 5 / (i + 1));
                // Set after unit_part, which zeroes dwbl.
                a.dwbl = 5;
            }
        for (int h = 0; h < int(m_.households.size()); ++h)
            for (int i = 0; i < size_.accounts_per_household; ++i) {
                const CentreHousehold& ho = m_.households[std::size_t(h)];
                // The centre writes the level in lower case now and then.
                CentreAccount& a = new_account(h % 7 == 3 ? "h" : "H", i, h, ho.xm);
                a.community = ho.community;
                a.building = ho.building;
                a.household = h;
                // Three of every four households pay by ratio, 0.01 of area times price; the rest
                // pay 30 per square metre. For example, 100 m² at 5000 gives a base of 5000, so
                // with i = 0 both parts are 5000 and the balance is 10000.
                const bool by_ratio = h % 4 != 3;
                a.dwjc_yjlx = a.grjc_yjlx = by_ratio ? "abl" : "abz";
                a.dwbl = a.grbl = by_ratio ? 0.01 : 30;
                const double base = by_ratio ? ho.jzmj * ho.dj * 0.01 : ho.jzmj * 30;
                // A household's later accounts get base / (i + 1) for each part.
                a.dwbje = a.grbje = palvor::round2(base / (i + 1));
                a.ye = palvor::round2(a.dwbje + a.grbje);
            }
    }

    // Rows go round the accounts in date order; an account's rows add up to its balance, the
    // last of three or more being the year's interest.
    void add_journal() {
        // With no accounts, all is zero, so neither loop runs and nothing is taken modulo n.
        const int n = int(m_.accounts.size()), all = n ? size_.journal_rows : 0;
        // From 40 requested rows on, 13 are kept back for add_special_rows so the total still
        // equals journal_rows.
        const int rows = all >= kSpecialFrom ? all - kSpecialRows : all;
        for (int j = 0; j < rows; ++j) {
            // Rows go round-robin: a is the account, k its row number and m how many rows it gets;
            // 20 rows over 6 accounts give accounts 0 and 1 four rows and the rest three.
            const int a = j % n, k = j / n, m = rows / n + (a < rows % n ? 1 : 0);
            const CentreAccount& acc = m_.accounts[std::size_t(a)];
            CentreJournalRow r;
            r.lsh = "2024" + pad(j + 1, 8);
            r.account = a;
            // Dates spread over 200 days from 2024-01-02 and never go back as j grows; rows is
            // nonzero whenever the loop body runs.
            r.jzrq = r.czsj = add_days(2024, 1, 2, int((long long)j * 200 / rows));
            r.czy = kOperators[j % count_of(kOperators)];
            // An account with three or more rows ends with an interest row of ye * 0.0035 * 0.5;
            // all its other rows are deposits.
            const bool interest = m >= 3 && k == m - 1;
            const double interest_amount = m >= 3 ? palvor::round2(acc.ye * 0.0035 * 0.5) : 0;
            const int deposits = m >= 3 ? m - 1 : m;
            const double share = palvor::round2((acc.ye - interest_amount) / deposits);
            if (interest) {
                r.ywlx = "04";
                r.fsfs = "zz";
                r.fsje = interest_amount;
                r.bzxx = "年度结息";
            } else {
                r.ywlx = "01";
                r.fsfs = j % 5 == 4 ? "xj" : "zz";
                // Deposits are equal rounded shares, and the last one takes the remainder so
                // rounding cannot leave the sum off: ye 1000 over 4 rows gives interest 1.75 and
                // three deposits of 332.75.
                r.fsje = k == deposits - 1 ? palvor::round2(acc.ye - interest_amount - share * (deposits - 1)) : share;
                // Only transfer deposits carry a cheque number and the unit's bank account as the
                // other side; every fifth row is cash.
                if (r.fsfs == "zz") {
                    r.zph = pad(10200000 + j, 8);
                    r.zh1 = m_.yhzh;
                }
                r.bzxx = "缴存维修基金";
            }
            // bj is the principal deposited so far and ye the balance after the row: in the
            // example above the rows show 332.75, 665.5 and 998.25, then a balance of 1000 after
            // interest.
            const double deposited = interest ? acc.ye - interest_amount
                                               : (k == deposits - 1 ? acc.ye - interest_amount : share * (k + 1));
            r.bj = palvor::round2(deposited);
            r.ye = palvor::round2(interest ? acc.ye : deposited);
            // Every 13th row is marked "qr" for reconciliation, and even-numbered rows are marked
            // printed.
            r.dzbz = j % 13 == 12 ? "qr" : "dz";
            r.dybz = j % 2 ? "" : "ydy";
            m_.journal.push_back(std::move(r));
        }
        // Special rows come after the regular ones, so their serial numbers continue from them.
        if (all >= kSpecialFrom) add_special_rows();
    }

    // Rows with every code the unit translates and one it does not know per column: a withdrawal
    // and its reversal, a transfer out and back in (each pair cancels out, so balances still add
    // up), a row of unknown codes without dates, and one row per deposit category and level.
    static constexpr int kSpecialRows = 13, kSpecialFrom = 40;

    // Each special row starts from the account's current balance as bj, with ye = balance + fsje
    // unless the caller overrides it.
    void add_special_rows() {
        const int n = int(m_.accounts.size());
        // next numbers the row after the journal's current size, dates it 2024-07-20 plus that
        // size mod 30 days, and returns a reference that the following call may invalidate.
        auto next = [&](int account, const char* ywlx, const char* fsfs, double fsje) -> CentreJournalRow& {
            const CentreAccount& acc = m_.accounts[std::size_t(account)];
            CentreJournalRow r;
            const int j = int(m_.journal.size());
            r.lsh = "2024" + pad(j + 1, 8);
            r.account = account;
            r.jzrq = r.czsj = add_days(2024, 7, 20, j % 30);
            r.czy = kOperators[j % count_of(kOperators)];
            r.ywlx = ywlx;
            r.fsfs = fsfs;
            r.fsje = fsje;
            r.bj = acc.ye;
            r.ye = palvor::round2(acc.ye + fsje);
            r.dzbz = "dz";
            m_.journal.push_back(std::move(r));
            return m_.journal.back();
        };
        // The transfer pair uses account 1, or account 0 again when there is only one account; n
        // is at least one here because all was nonzero.
        const int a = 0, b = 1 % n;
        const double x = palvor::round2(m_.accounts[std::size_t(a)].ye / 10);
        // Withdrawal of a tenth of account a's balance, followed by a reversal that restores it.
        CentreJournalRow& out = next(a, "02", "xj", -x);
        out.zqe = x;
        out.fsyy = "01";
        out.dzbz = "wdz";
        out.bzxx = "支取维修资金";
        CentreJournalRow& back = next(a, "05", "zz", x);
        // Overrides next's balance + x so the reversal ends at the account's balance.
        back.ye = m_.accounts[std::size_t(a)].ye;
        back.czbj = "cz";
        back.fsyy = "77";  // no such purpose
        back.dzbz = "qr";
        back.bzxx = "冲销支取";
        // A quarter of account b's balance goes out and then comes back in.
        const double y = palvor::round2(m_.accounts[std::size_t(b)].ye / 4);
        CentreJournalRow& from = next(b, "03", "zz", -y);
        from.zcbz = "zc";
        from.zce = y;
        from.zclxe = 1.25;
        from.zh2 = "3305016172" + pad(900001, 8);
        from.zh3 = "3305016172" + pad(900002, 8);
        from.zh4 = "3305016172" + pad(900003, 8);
        from.zjxz = "zfjj";
        from.ywfs = "zfbt";
        from.dybz = "ydy";
        // Copied before the next call because pushing another row can move the vector and leave
        // from dangling.
        const std::string other_side = from.zh2;
        CentreJournalRow& to = next(b, "03", "zz", y);  // `from` is not to be used from here on
        to.ye = m_.accounts[std::size_t(b)].ye;
        to.zcbz = "zr";
        to.zqe = 0;
        to.zqlxe = 1.25;
        to.zh1 = other_side;
        to.ywfs = "zfjj";
        // Zero-amount row on account 0 with empty dates and codes the unit cannot translate.
        CentreJournalRow& odd = next(a, "99", "qt", 0);  // codes the unit's tables lack
        odd.ye = m_.accounts[std::size_t(a)].ye;
        odd.jzrq = odd.czsj = "";
        odd.zhlx = "x";
        odd.ckzt = "zz";
        odd.cklb = "wxjj_99";
        odd.zcbz = "qt";
        odd.dzbz = "qt";
        odd.dybz = "qt";
        odd.zjxz = "qt";
        odd.ywfs = "qt";
        odd.czbj = "qt";
        odd.wdzbj = 10;
        const char* levels[] = {"W", "Q", "Z", "H", "h"};
        const AccountKind* kinds[] = {&kCurrent,  &kSealed,   &kFixed[0], &kFixed[1],
                                      &kFixed[2], &kFixed[3], &kFixed[4], &kFixed[5]};
        // Eight zero-amount rows use each deposit kind once, cycle the five level letters and land
        // on accounts 0 to 7 modulo n.
        for (int k = 0; k < 8; ++k) {
            const int acc = k % n;
            CentreJournalRow& r = next(acc, "04", "zz", 0);
            r.ye = m_.accounts[std::size_t(acc)].ye;
            r.zhlx = levels[k % 5];
            r.ckzt = kinds[k]->ckzt;
            r.cklb = kinds[k]->cklb;
            r.bzxx = "利率调整";
        }
    }

    CentreSize size_;
    CentreModel m_;
};

}  // namespace

// Total sale amount: area times price, rounded by palvor::round2.
double CentreBuilding::slzje() const { return palvor::round2(slzmj * sldj); }

CentreModel build_centre_model(const CentreUnit& unit, const CentreSize& size) {
    // Validation runs first, so a bad unit or size throws before anything is built.
    check(unit, size);
    return Builder(unit, size).build();
}

}  // namespace tools
