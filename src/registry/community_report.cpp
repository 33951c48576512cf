/*
 * Builds the printed community list as a paged report. Its rows come from the same query the list
 * window uses for the chosen sort, so the printed order matches the screen. Column headings are
 * read from the table's captions, and the unit header and the footer come from the shared report
 * helpers.
 */
#include "registry/community_report.h"

#include "base/app_state.h"
#include "store/catalogue.h"
#include "store/sqlite.h"

namespace registry {

using ui::report::Align;
using ui::report::ListColumn;

std::unique_ptr<ui::report::PagedListReport> make_community_report(store::Database& db, const palvor::AppState& state,
                                                                   CommunitySort sort) {
    auto r = std::make_unique<ui::report::PagedListReport>();
    // This count covers every row of the table and feeds both the record count and the footer.
    const long long n = db.scalar_int("SELECT count(*) FROM jbxx_xqxxk");
    r->set_title(QString::fromUtf8("小  区  信  息  表"));
    r->set_orientation(ui::report::Orientation::Portrait);
    r->set_margins(QMarginsF(10, 10, 10, 10));
    r->set_header_lines(ui::report::unit_header_lines(state.unit_dwdjh, state.unit_dwmc));
    auto heading = [](const char* column) { return QString::fromStdString(store::caption("jbxx_xqxxk", column)); };
    r->set_columns({ListColumn::text_of(heading("xqbh"), 22, "xqbh", Align::Right),
                    ListColumn::text_of(heading("xqmc"), 60, "xqmc"), ListColumn::text_of(heading("xqdz"), 90, "xqdz")});
    r->set_rows_per_page(32);
    r->set_record_count(n);
    r->set_footer(ui::report::date_and_count_footer(n));
    r->set_query(db, community_list_sql(sort));
    return r;
}

}  // namespace registry
