/*
 * Turns the household window's typed community and building numbers into a filter with printable
 * names, then builds a landscape paged report of the matching households. household_choice checks
 * each number against the database in turn. It stops at the first one that does not resolve, so
 * the report header names exactly what the filter holds. make_household_report runs the list's SQL
 * once as a count, then hands the same SQL and parameters to the report to fetch its rows.
 */
#include "registry/household_report.h"

#include "base/app_state.h"
#include "registry/community_registry.h"
#include "registry/messages.h"
#include "store/sqlite.h"

namespace registry {

using ui::report::Align;
using ui::report::ListColumn;

HouseholdChoice household_choice(store::Database& db, std::optional<long long> xqbh, std::optional<long long> zbh) {
    // Starts from a default-constructed filter and the two "all" captions. Each early return keeps
    // only what has resolved so far: an unknown community leaves both at "all", and an unknown
    // building keeps the found community.
    HouseholdChoice c{{}, msg::kAllCommunities, msg::kAllBuildings};
    if (!xqbh) return c;
    auto community = db.prepare("SELECT xqmc FROM jbxx_xqxxk WHERE xqbh = ?1");
    community.bind(1, std::int64_t(*xqbh));
    if (!community.step()) return c;
    c.filter.xqbh = *xqbh;
    c.xqmc = community.text(0);
    if (!zbh) return c;
    // The building must also belong to the chosen community, so a building number that exists only
    // in another community is ignored.
    auto building = db.prepare("SELECT zmc FROM jbxx_zxxk WHERE zbh = ?1 AND xqbh = ?2");
    building.bind(1, std::int64_t(*zbh)).bind(2, std::int64_t(*xqbh));
    if (!building.step()) return c;
    c.filter.zbh = *zbh;
    c.zmc = building.text(0);
    return c;
}

std::unique_ptr<ui::report::PagedListReport> make_household_report(store::Database& db, const palvor::AppState& state,
                                                                   HouseholdSort sort, const HouseholdChoice& choice) {
    auto r = std::make_unique<ui::report::PagedListReport>();
    const std::string sql = household_list_sql(sort, choice.filter);
    const ui::SqlValues params = household_list_params(choice.filter);
    // Wrapping the list query as a subquery with the same bound values makes the count equal the
    // rows printed; a failed step counts as 0.
    auto count = db.prepare("SELECT count(*) FROM (" + sql + ")");
    ui::bind_values(count, params);
    const long long n = count.step() ? count.integer(0) : 0;
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    r->set_title(QString::fromUtf8("户  信  息  表"));
    r->set_orientation(ui::report::Orientation::Landscape);
    r->set_margins(QMarginsF(10, 10, 10, 10));
    // Header lines print the unit name and registration number from the application state, then
    // the community and building names, each followed by its number in parentheses.
    r->set_header_lines({QString::fromUtf8("单位名称：") + q(state.unit_dwmc) + "(" + q(state.unit_dwdjh) + ")",
                         QString::fromUtf8("小区名称：") + q(choice.xqmc) + "(" +
                             QString::number(choice.filter.xqbh) + ")" + QString::fromUtf8("    幢名称：") +
                             q(choice.zmc) + "(" + QString::number(choice.filter.zbh) + ")"});
    // Amounts as the entry window shows them, "0.00".
    auto amount = [](const char* caption, const char* column) {
        return ListColumn::money_of(QString::fromUtf8(caption), 24, column);
    };
    r->set_columns({ListColumn::text_of(QString::fromUtf8("户编号"), 18, "hbh", Align::Right),
                    ListColumn::text_of(QString::fromUtf8("分户名称"), 40, "fhxm"),
                    ListColumn::text_of(QString::fromUtf8("单元号"), 18, "dyh"),
                    ListColumn::text_of(QString::fromUtf8("层高"), 16, "cg"),
                    ListColumn::text_of(QString::fromUtf8("房号"), 18, "fh"),
                    ListColumn::text_of(QString::fromUtf8("户主姓名"), 30, "hzxm"), amount("建筑面积", "jzmj"),
                    amount("房改成本价", "fgcbj"), amount("单  价", "dj"), amount("总    价", "zj")});
    // The record count and the footer both take n, the count computed above; set_query comes last
    // and gives the report the same SQL and values to read its rows.
    r->set_rows_per_page(20);
    r->set_record_count(n);
    r->set_footer(ui::report::date_and_count_footer(n));
    r->set_query(db, sql, params);
    return r;
}

}  // namespace registry
