/*
 * Looks up registry rows by the name or number typed into a line entry dialog. LinePlace keeps one
 * lazily prepared statement per query shape in Statements, and each is used through a
 * KeptStatement that resets it before and after the use. The free functions wrap a temporary
 * LinePlace, so they prepare their statement on every call. Account rows are read into AccountSeen
 * through one column list and one reader, and account_mismatch compares a found account with the
 * dialog's type, state and category.
 */
#include "business/voucher/line_place.h"

#include "business/voucher/entry_messages.h"
#include "business/voucher/kept_statement.h"
#include "store/sqlite.h"

namespace business {
namespace {

// The column order here must match the indexes read_account uses, from 0 for zhbh to 18 for dqrq.
constexpr const char* kAccountColumns =
    "zhbh, yhzh, zhlx, zhzt, zhlb, fwlx, xqmc, zmc, hmc, dwjc_yjlx, grjc_yjlx, dwbl, grbl, dwbje, grbje, ye, ll, gblx_gr,"
    " dqrq";

std::optional<AccountSeen> read_account(store::Statement& st) {
    // No row gives nullopt; only the first row is read, so the queries order and limit their
    // results to pick one.
    if (!st.step()) return std::nullopt;
    AccountSeen a;
    a.zhbh = st.integer(0);
    a.yhzh = st.text(1);
    a.zhlx = st.text(2);
    a.zhzt = st.text(3);
    a.zhlb = st.text(4);
    a.fwlx = st.text(5);
    a.xqmc = st.text(6);
    a.zmc = st.text(7);
    a.hmc = st.text(8);
    a.dwjc_yjlx = st.text(9);
    a.grjc_yjlx = st.text(10);
    a.dwbl = st.real(11);
    a.grbl = st.real(12);
    a.dwbje = st.real(13);
    a.grbje = st.real(14);
    a.ye = st.real(15);
    a.ll = st.real(16);
    a.gblx_gr = st.real(17);
    a.dqrq = st.text(18);
    return a;
}

}  // namespace

struct LinePlace::Statements {
    explicit Statements(store::Database& db) : db(db) {}
    store::Database& db;
    // first holds one statement per first_account shape, indexed by whether hbh and zhlb are
    // given.
    std::optional<store::Statement> community, building, household, account, bank, first[4];

    // The slot's statement is prepared on its first get; later gets reuse it, and the sql is then
    // ignored.
    KeptStatement get(std::optional<store::Statement>& slot, const std::string& sql) {
        return kept_statement(slot, db, sql);
    }
};

LinePlace::LinePlace(store::Database& db) : st_(std::make_unique<Statements>(db)) {}
LinePlace::~LinePlace() = default;

std::optional<registry::CommunityResult> LinePlace::community_named(const std::string& xqmc) {
    // When several communities share the name, ORDER BY xqbh LIMIT 1 returns the lowest numbered
    // one.
    auto kept_st = st_->get(st_->community, "SELECT xqbh, xqmc, xqdz FROM jbxx_xqxxk WHERE xqmc = ?1 ORDER BY xqbh LIMIT 1");
    auto& st = *kept_st;
    st.bind(1, xqmc);
    if (!st.step()) return std::nullopt;
    return registry::CommunityResult{st.integer(0), st.text(1), st.text(2)};
}

std::optional<registry::BuildingResult> LinePlace::building_named(long long xqbh, const std::string& zmc) {
    // The building name is matched only within community xqbh, and duplicates resolve to the
    // lowest zbh.
    auto kept_st = st_->get(st_->building,
                        "SELECT zbh, zmc, zlx, zcs, slzmj, sldj, slzje FROM jbxx_zxxk WHERE xqbh = ?1 AND zmc = ?2"
                        " ORDER BY zbh LIMIT 1");
    auto& st = *kept_st;
    st.bind(1, std::int64_t(xqbh)).bind(2, zmc);
    if (!st.step()) return std::nullopt;
    return registry::BuildingResult{st.integer(0), st.text(1), st.text(2), st.integer(3),
                                    st.real(4),    st.real(5), st.real(6)};
}

std::optional<registry::HouseholdResult> LinePlace::household_named(long long xqbh, long long zbh,
                                                                    const std::string& fhxm) {
    auto kept_st = st_->get(st_->household,
                        "SELECT hbh, fhxm, dyh, cg, fh, hzxm, hzzjlx, hzzjh, jzmj, fgcbj, dj, zj, fwlx FROM jbxx_hxxk"
                        " WHERE xqbh = ?1 AND zbh = ?2 AND fhxm = ?3 ORDER BY hbh LIMIT 1");
    auto& st = *kept_st;
    st.bind(1, std::int64_t(xqbh)).bind(2, std::int64_t(zbh)).bind(3, fhxm);
    if (!st.step()) return std::nullopt;
    // Columns 0 to 12 go into the result in select order; the last, fwlx, lands in xz_fwlx.
    registry::HouseholdResult r;
    r.xzh_hbh = st.integer(0);
    r.xzh_fhxm = st.text(1);
    r.xzh_dyh = st.text(2);
    r.xzh_cg = st.text(3);
    r.xzh_fh = st.text(4);
    r.xzh_hzxm = st.text(5);
    r.xzh_hzzjlx = st.text(6);
    r.xzh_hzzjh = st.text(7);
    r.xzh_jzmj = st.real(8);
    r.xzh_fgcbj = st.real(9);
    r.xzh_dj = st.real(10);
    r.xzh_zj = st.real(11);
    r.xz_fwlx = st.text(12);
    return r;
}

std::optional<AccountSeen> LinePlace::account_numbered(long long zhbh) {
    // zhbh is matched alone without ORDER BY, and the reader takes the first row returned.
    auto kept_st = st_->get(st_->account, std::string("SELECT ") + kAccountColumns + " FROM jbxx_zhxxk WHERE zhbh = ?1");
    auto& st = *kept_st;
    st.bind(1, std::int64_t(zhbh));
    return read_account(st);
}

std::optional<AccountSeen> LinePlace::account_of_bank(const std::string& yhzh) {
    auto kept_st = st_->get(st_->bank, std::string("SELECT ") + kAccountColumns +
                                        " FROM jbxx_zhxxk WHERE yhzh = ?1 ORDER BY zhbh LIMIT 1");
    auto& st = *kept_st;
    st.bind(1, yhzh);
    return read_account(st);
}

std::optional<AccountSeen> LinePlace::first_account(long long xqbh, long long zbh, std::optional<long long> hbh,
                                                    const std::string& zhlx, const std::string& zhzt,
                                                    const std::optional<std::string>& zhlb) {
    // Example: a 到户 look-up with no category has hbh set and zhlb nullopt, giving variant 1 and
    // the hbh = ?5 clause. Each slot therefore always receives the same SQL text, so its cached
    // statement fits.
    const int variant = (hbh ? 1 : 0) + (zhlb ? 2 : 0);
    std::string sql = std::string("SELECT ") + kAccountColumns +
                      " FROM jbxx_zhxxk WHERE xqbh = ?1 AND zbh = ?2 AND zhlx = ?3 AND zhzt = ?4";
    if (hbh) sql += " AND hbh = ?5";
    // The category keeps number ?6 even when ?5 is absent, so each value below binds at a fixed
    // index.
    if (zhlb) sql += " AND zhlb = ?6";
    auto kept_st = st_->get(st_->first[variant], sql + " ORDER BY zhbh LIMIT 1");
    auto& st = *kept_st;
    st.bind(1, std::int64_t(xqbh)).bind(2, std::int64_t(zbh)).bind(3, zhlx).bind(4, zhzt);
    if (hbh) st.bind(5, std::int64_t(*hbh));
    if (zhlb) st.bind(6, *zhlb);
    return read_account(st);
}

// Each call builds and drops a LinePlace, so the statement is prepared for this one look-up.
std::optional<registry::CommunityResult> community_named(store::Database& db, const std::string& xqmc) {
    return LinePlace(db).community_named(xqmc);
}
std::optional<registry::BuildingResult> building_named(store::Database& db, long long xqbh, const std::string& zmc) {
    return LinePlace(db).building_named(xqbh, zmc);
}
std::optional<registry::HouseholdResult> household_named(store::Database& db, long long xqbh, long long zbh,
                                                         const std::string& fhxm) {
    return LinePlace(db).household_named(xqbh, zbh, fhxm);
}
std::optional<AccountSeen> account_numbered(store::Database& db, long long zhbh) {
    return LinePlace(db).account_numbered(zhbh);
}
std::optional<AccountSeen> account_of_bank(store::Database& db, const std::string& yhzh) {
    return LinePlace(db).account_of_bank(yhzh);
}

std::optional<std::string> account_mismatch(const AccountSeen& a, const std::string& zhlx, const std::string& zhzt,
                                            const std::string& zhlb, bool by_number) {
    // The checks run in the order type, state, category; only the first difference is reported,
    // with the account's own value.
    if (a.zhlx != zhlx) return msg::typed_account_differs(by_number, "类型", a.zhlx);
    if (a.zhzt != zhzt) return msg::typed_account_differs(by_number, "状态", a.zhzt);
    if (a.zhlb != zhlb) return msg::typed_account_differs(by_number, "类别", a.zhlb);
    return std::nullopt;
}

}  // namespace business
