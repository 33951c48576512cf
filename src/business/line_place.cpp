/*
 * Looks up the registry rows that a typed line names: a community by name, a building by name
 * within a community, a household by fhxm within a building, and an account by its number or its
 * bank account. Each name lookup takes the lowest key among equal names and passes it to the
 * registry's reader. The account lookups read one fixed column list into an AccountSeen.
 * account_mismatch then compares a found account's type, state and category with the line's, in
 * that order, and returns the text for the first difference.
 */
#include "business/line_place.h"

#include "business/deposit_entry_messages.h"
#include "registry/chooser_queries.h"
#include "store/sqlite.h"

namespace business {
namespace {

// An empty result gives nullopt; otherwise only column 0 of the first row is read.
std::optional<long long> first_key(store::Statement& st) {
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

// The order here fixes the indices read_account uses, e.g. ye is column 15 and ll is 16; adding or
// moving a column means changing those indices to match.
constexpr const char* kAccountColumns =
    "zhbh, yhzh, zhlx, zhzt, zhlb, fwlx, xqmc, zmc, hmc, dwjc_yjlx, grjc_yjlx, dwbl, grbl, dwbje, grbje, ye, ll";

// Steps once, so only the first row counts; the callers order and limit their queries for that.
std::optional<AccountSeen> read_account(store::Statement& st) {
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
    return a;
}

}  // namespace

// With two communities of the same name, ORDER BY xqbh LIMIT 1 picks the lower key, e.g. 3 over 7.
std::optional<registry::CommunityResult> community_named(store::Database& db, const std::string& xqmc) {
    auto st = db.prepare("SELECT xqbh FROM jbxx_xqxxk WHERE xqmc = ?1 ORDER BY xqbh LIMIT 1");
    st.bind(1, xqmc);
    auto key = first_key(st);
    return key ? registry::read_community_result(db, *key) : std::nullopt;
}

std::optional<registry::BuildingResult> building_named(store::Database& db, long long xqbh, const std::string& zmc) {
    auto st = db.prepare("SELECT zbh FROM jbxx_zxxk WHERE xqbh = ?1 AND zmc = ?2 ORDER BY zbh LIMIT 1");
    st.bind(1, std::int64_t(xqbh)).bind(2, zmc);
    auto key = first_key(st);
    return key ? registry::read_building_result(db, *key) : std::nullopt;
}

// Matching needs both the community and the building keys as well as fhxm.
std::optional<registry::HouseholdResult> household_named(store::Database& db, long long xqbh, long long zbh,
                                                         const std::string& fhxm) {
    auto st = db.prepare("SELECT hbh FROM jbxx_hxxk WHERE xqbh = ?1 AND zbh = ?2 AND fhxm = ?3 ORDER BY hbh LIMIT 1");
    st.bind(1, std::int64_t(xqbh)).bind(2, std::int64_t(zbh)).bind(3, fhxm);
    auto key = first_key(st);
    return key ? registry::read_household_result(db, *key) : std::nullopt;
}

std::optional<AccountSeen> account_numbered(store::Database& db, long long zhbh) {
    auto st = db.prepare(std::string("SELECT ") + kAccountColumns + " FROM jbxx_zhxxk WHERE zhbh = ?1");
    st.bind(1, std::int64_t(zhbh));
    return read_account(st);
}

// Several accounts may hold the same bank account; the one with the lowest zhbh is returned.
std::optional<AccountSeen> account_of_bank(store::Database& db, const std::string& yhzh) {
    auto st = db.prepare(std::string("SELECT ") + kAccountColumns + " FROM jbxx_zhxxk WHERE yhzh = ?1 ORDER BY zhbh LIMIT 1");
    st.bind(1, yhzh);
    return read_account(st);
}

// Only the first difference is reported, checked as type, then state, then category: an account
// whose state and category both differ gets the state text. by_number goes into the text, so the
// message can name the field that was typed.
std::optional<std::string> account_mismatch(const AccountSeen& a, const std::string& zhlx, const std::string& zhzt,
                                            const std::string& zhlb, bool by_number) {
    if (a.zhlx != zhlx) return msg::typed_account_differs(by_number, "类型", a.zhlx);
    if (a.zhzt != zhzt) return msg::typed_account_differs(by_number, "状态", a.zhzt);
    if (a.zhlb != zhlb) return msg::typed_account_differs(by_number, "类别", a.zhlb);
    return std::nullopt;
}

}  // namespace business
