/*
 * Builds the printed building list from the same query and parameters as the window's list, so it
 * shows the same rows in the same order. The row count is taken first, by counting over that
 * query, and is then set on the report with the title, header lines, columns and footer. The
 * report receives the query and reads the rows itself.
 */
#include "registry/building_report.h"

#include "base/app_state.h"
#include "store/sqlite.h"
#include "ui/sql_value.h"

namespace registry {

using ui::report::Align;
using ui::report::ListColumn;

std::unique_ptr<ui::report::PagedListReport> make_building_report(store::Database& db, const palvor::AppState& state,
                                                                  BuildingSort sort, long long xqbh,
                                                                  const std::string& xqmc) {
    auto r = std::make_unique<ui::report::PagedListReport>();
    const std::string sql = building_list_sql(sort, xqbh);
    const ui::SqlValues params = building_list_params(xqbh);
    long long n = 0;
    {
        // Wrapping the list query as a subquery counts exactly the listed rows, with the zcs
        // filter and the community parameter applied.
        store::Statement count(db, "SELECT count(*) FROM (" + sql + ")");
        ui::bind_values(count, params);
        if (count.step()) n = count.integer(0);
    }
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    r->set_title(QString::fromUtf8("幢  信  息  表"));
    r->set_orientation(ui::report::Orientation::Portrait);
    r->set_margins(QMarginsF(10, 10, 10, 10));
    r->set_header_lines({QString::fromUtf8("单位名称：") + q(state.unit_dwmc + "(" + state.unit_dwdjh + ")"),
                         QString::fromUtf8("小区名称：") + q(xqmc + "(" + std::to_string(xqbh) + ")")});
    r->set_columns({ListColumn::text_of(QString::fromUtf8("幢编号"), 16, "zbh", Align::Right),
                    ListColumn::text_of(QString::fromUtf8("幢名称"), 40, "zmc"),
                    ListColumn::text_of(QString::fromUtf8("幢类型"), 14, "zlx"),
                    ListColumn::text_of(QString::fromUtf8("幢层数"), 14, "zcs", Align::Right),
                    ListColumn::text_of(QString::fromUtf8("售楼总面积"), 24, "slzmj", Align::Right),
                    ListColumn::text_of(QString::fromUtf8("售楼单价"), 20, "sldj", Align::Right),
                    ListColumn::text_of(QString::fromUtf8("售楼总金额"), 28, "slzje", Align::Right)});
    // At 32 rows a page, for example, 70 buildings fill three pages.
    r->set_rows_per_page(32);
    r->set_record_count(n);
    r->set_footer(ui::report::date_and_count_footer(n));
    r->set_query(db, sql, params);
    return r;
}

}  // namespace registry
