/*
 * Builds the SQL behind the four choosers and reads a chosen row back into its result struct. The
 * account list is assembled from a preset through an AccountFilter and account_where; the other
 * choosers get their query from the caller. query_has_rows and query_lists_key wrap any such query
 * as a subquery, so its bound values keep their positions. chooser_key and chooser_table map each
 * kind to its key column and table, which row_by_key joins to fetch the whole row that the
 * read_*_result functions copy out by column name.
 */
#include "registry/chooser_queries.h"

#include "registry/account_filter.h"
#include "store/sqlite.h"

namespace registry {

namespace {

// A preset keeps its community name only for these three types; for any other type, f.xqmc stays
// unset and the community does not filter.
bool owns_community(const std::string& type) { return type == "到小区" || type == "到幢" || type == "到户"; }
// 到小区 does not own a building, so a 到小区 preset drops any building name it carries; only 到户 below
// keeps the household name.
bool owns_building(const std::string& type) { return type == "到幢" || type == "到户"; }

// The columns the account chooser shows, in its order; the result values are read by key.
constexpr const char* kAccountColumns =
    "zhbh, yhzh, zhlx, zhzt, zhlb, dwjc_yjlx, grjc_yjlx, dwbl, grbl, grbl_dw, ye, fwlx";

}  // namespace

ChooserQuery account_chooser_query(const AccountPreset& p) {
    AccountFilter f;
    // When the name lookup gives nothing, the preset's text is used as it stands, so a value
    // already in stored form still filters.
    f.zhlx = account_type_name(p.type).value_or(p.type);
    f.zhzt = account_state_name(p.state).value_or(p.state);
    f.zhlb = account_category_name(p.category).value_or(p.category);
    if (owns_community(f.zhlx)) f.xqmc = p.community;
    if (owns_building(f.zhlx)) f.zmc = p.building;
    if (f.zhlx == "到户") f.hmc = p.household;
    // account_where supplies both the WHERE text and its bound values; the SELECT below only adds
    // the column list and ORDER BY zhbh, so the list comes in key order.
    AccountWhere w = account_where(f);
    return {std::string("SELECT ") + kAccountColumns + " FROM jbxx_zhxxk WHERE " + w.sql + " ORDER BY zhbh",
            std::move(w.params)};
}

// Account leaves the switch and shares the final return, so it and any value outside the listed
// cases map to zhbh.
const char* chooser_key(ChooserKind kind) {
    switch (kind) {
        case ChooserKind::Community: return "xqbh";
        case ChooserKind::Building: return "zbh";
        case ChooserKind::Household: return "hbh";
        case ChooserKind::Account: break;
    }
    return "zhbh";
}

// Each kind's table here must hold the key column that chooser_key gives for that kind, because
// row_by_key joins the two.
const char* chooser_table(ChooserKind kind) {
    switch (kind) {
        case ChooserKind::Community: return "jbxx_xqxxk";
        case ChooserKind::Building: return "jbxx_zxxk";
        case ChooserKind::Household: return "jbxx_hxxk";
        case ChooserKind::Account: break;
    }
    return "jbxx_zhxxk";
}

bool query_has_rows(store::Database& db, const ChooserQuery& query) {
    // EXISTS lets SQLite stop at the first row; the wrapper adds no parameters, so the query's
    // values bind unchanged.
    store::Statement st(db, "SELECT EXISTS (" + query.sql + ")");
    ui::bind_values(st, query.params);
    return st.step() && st.integer(0) != 0;
}

bool query_lists_key(store::Database& db, ChooserKind kind, const ChooserQuery& query, long long key) {
    // The key takes the first parameter number after the query's own: a query with 2 values gets
    // ?3, and its ?1 and ?2 still bind as written.
    const std::string param = "?" + std::to_string(query.params.size() + 1);
    store::Statement st(db, "SELECT 1 FROM (" + query.sql + ") WHERE " + chooser_key(kind) + " = " + param);
    ui::bind_values(st, query.params);
    st.bind(int(query.params.size() + 1), std::int64_t(key));
    // Any row of the subquery with that key is enough; no row means false.
    return st.step();
}

namespace {

// Returns the statement bound but not stepped; each caller steps once and reads columns by name,
// which SELECT * makes possible.
store::Statement row_by_key(store::Database& db, ChooserKind kind, long long key) {
    store::Statement st(db, std::string("SELECT * FROM ") + chooser_table(kind) + " WHERE " + chooser_key(kind) + " = ?1");
    st.bind(1, std::int64_t(key));
    return st;
}

}  // namespace

std::optional<CommunityResult> read_community_result(store::Database& db, long long xqbh) {
    auto st = row_by_key(db, ChooserKind::Community, xqbh);
    // A key with no row gives nullopt, which answer in choosers.cpp reports as Chosen::Nothing.
    if (!st.step()) return std::nullopt;
    return CommunityResult{st.integer("xqbh"), st.text("xqmc"), st.text("xqdz")};
}

std::optional<BuildingResult> read_building_result(store::Database& db, long long zbh) {
    auto st = row_by_key(db, ChooserKind::Building, zbh);
    if (!st.step()) return std::nullopt;
    return BuildingResult{st.integer("zbh"),   st.text("zmc"),  st.text("zlx"),  st.integer("zcs"),
                          st.real("slzmj"), st.real("sldj"), st.real("slzje")};
}

std::optional<HouseholdResult> read_household_result(store::Database& db, long long hbh) {
    auto st = row_by_key(db, ChooserKind::Household, hbh);
    if (!st.step()) return std::nullopt;
    HouseholdResult r;
    r.xzh_hbh = st.integer("hbh");
    r.xzh_fhxm = st.text("fhxm");
    r.xzh_dyh = st.text("dyh");
    r.xzh_cg = st.text("cg");
    r.xzh_fh = st.text("fh");
    r.xzh_hzxm = st.text("hzxm");
    r.xzh_hzzjlx = st.text("hzzjlx");
    r.xzh_hzzjh = st.text("hzzjh");
    r.xzh_jzmj = st.real("jzmj");
    r.xzh_fgcbj = st.real("fgcbj");
    r.xzh_dj = st.real("dj");
    r.xzh_zj = st.real("zj");
    // xz_fwlx carries the household's house type next to the xzh_ values.
    r.xz_fwlx = st.text("fwlx");
    return r;
}

std::optional<AccountResult> read_account_result(store::Database& db, long long zhbh) {
    auto st = row_by_key(db, ChooserKind::Account, zhbh);
    if (!st.step()) return std::nullopt;
    AccountResult r;
    r.xzzh_zhbh = st.integer("zhbh");
    r.xzzh_yhzh = st.text("yhzh");
    r.xzzh_dwjc_yjlx = st.text("dwjc_yjlx");
    r.xzzh_grjc_yjlx = st.text("grjc_yjlx");
    r.xzzh_dwbl = st.real("dwbl");
    r.xzzh_grbl = st.real("grbl");
    r.xzzh_grbl_dw = st.real("grbl_dw");
    r.xzzh_ye = st.real("ye");
    // dwbje, grbje and gblx_gr are read from the full row even though the chooser's list does not
    // show them.
    r.xzzh_dwbje = st.real("dwbje");
    r.xzzh_grbje = st.real("grbje");
    r.xzzh_gblx_gr = st.real("gblx_gr");
    r.xz_fwlx = st.text("fwlx");
    return r;
}

}  // namespace registry
