/*
 * Builds the printed centre journal from the same SQL and parameters the window lists with, so the
 * printed rows come in the window's order. The count and the fsje sum are read once through
 * journal_totals. They become the report's record count and the amount column's grand total. The
 * page is landscape, with margins of 10 on every side, 18 rows a page, the unit header and a
 * print-date footer.
 */
#include "business/journal/journal_report.h"

#include "base/app_state.h"
#include "base/format.h"
#include "business/journal/journal_messages.h"
#include "store/sqlite.h"

namespace business {

using ui::report::Align;
using ui::report::ListColumn;

std::unique_ptr<ui::report::PagedListReport> make_journal_report(store::Database& db, const palvor::AppState& state,
                                                                 JournalSort sort, const JournalFilter& filter) {
    auto r = std::make_unique<ui::report::PagedListReport>();
    const std::string sql = journal_list_sql(sort, filter);
    const ui::SqlValues params = journal_params(filter);
    // The totals use only journal_where, as the list query does, so the count and the sum match
    // the rows the report pages through.
    const JournalTotals totals = journal_totals(db, filter);
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    r->set_title(u(msg::kJournalReportTitle));
    r->set_orientation(ui::report::Orientation::Landscape);
    r->set_margins(QMarginsF(10, 10, 10, 10));
    r->set_header_lines(ui::report::unit_header_lines(state.unit_dwdjh, state.unit_dwmc));
    ListColumn amount = ListColumn::money_of(u("发生金额"), 26, "fsje", true);
    amount.grand_total = totals.fsje;
    r->set_columns({ListColumn::text_of(u("流水号"), 30, "zxlsh"),
                    ListColumn::text_of(u("账户编号"), 18, "zhbh", Align::Right),
                    ListColumn::text_of(u("存款帐号"), 38, "yhzh"),
                    ListColumn::text_of(u("类型"), 14, "zhlx"),
                    ListColumn::text_of(u("状态"), 12, "zhzt"),
                    ListColumn::text_of(u("类别"), 26, "zhlb"),
                    ListColumn::text_of(u("业务类型"), 16, "ywlx"),
                    ListColumn::text_of(u("发生方式"), 16, "fsfs"),
                    amount,
                    ListColumn::text_of(u("记帐日期"), 22, "jzrq")});
    r->set_rows_per_page(18);
    r->set_record_count(totals.count);
    r->set_subtotal(u(msg::kSubtotalCount));
    r->set_grand_total(u(msg::kGrandTotalCount));
    r->set_footer(QStringList{u("打印日期：") + QString::fromStdString(palvor::today_text())});
    r->set_query(db, sql, params);
    return r;
}

}  // namespace business
