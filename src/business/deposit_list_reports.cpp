/*
 * Builds the two printed deposit lists, one of batches and one of the lines of a batch, as paged
 * landscape reports over a list query the caller supplies. Each builder first runs list_totals,
 * which wraps that query in an outer SELECT so the record count and the column sums cover exactly
 * the listed rows. Those sums become the grand totals of the money and count columns. The report
 * then runs the same query with the same parameters page by page through set_query, so its rows
 * and its totals agree.
 */
#include "business/deposit_list_reports.h"

#include "base/app_state.h"
#include "base/format.h"
#include "business/deposit_line_messages.h"
#include "store/sqlite.h"

namespace business {

using ui::report::Align;
using ui::report::ListColumn;
using ui::report::PagedListReport;

namespace {

// Bound into the totals query and compared in the personal column's cell code, so the printed
// cells and their grand total pick out the same rows.
constexpr const char* kHousehold = "到户";

QString u(const char* text) { return QString::fromUtf8(text); }

// Page setup shared by both lists: the unit's header lines, margins of 15 left and right and 10
// top and bottom, 18 rows a page and the print date at the right of the footer.
std::unique_ptr<PagedListReport> landscape(const palvor::AppState& state, const char* title) {
    auto r = std::make_unique<PagedListReport>();
    r->set_title(u(title));
    r->set_orientation(ui::report::Orientation::Landscape);
    r->set_margins(QMarginsF(15, 10, 15, 10));
    r->set_header_lines(ui::report::unit_header_lines(state.unit_dwdjh, state.unit_dwmc));
    r->set_rows_per_page(18);
    r->set_footer(std::vector<ui::report::FooterItem>{
        {u("打印日期：") + QString::fromStdString(palvor::today_text()), Align::Right}});
    return r;
}

// The count and sums over exactly the rows of the list (its ORDER BY is harmless inside).
std::vector<double> list_totals(store::Database& db, const std::string& sums, const std::string& list_sql,
                                const ui::SqlValues& params) {
    // list_sql runs as a subquery, so its own parameter numbers still refer to params. The single
    // result row has the count first, then one column per sum in the order `sums` names them.
    auto st = db.prepare("SELECT count(*), " + sums + " FROM (" + list_sql + ")");
    ui::bind_values(st, params);
    std::vector<double> out;
    // An aggregate without GROUP BY yields one row even over no rows, and SQLite's total() gives
    // 0.0 rather than NULL there, so an empty list reads as all zeros.
    if (st.step())
        for (int i = 0; i < st.column_count(); ++i) out.push_back(st.real(i));
    return out;
}

}  // namespace

std::unique_ptr<PagedListReport> make_deposit_batch_report(store::Database& db, const palvor::AppState& state,
                                                           std::string list_sql, ui::SqlValues params) {
    // t[0] is the count; t[1] to t[3] are the three totals in the order they are written here.
    const auto t = list_totals(db, "total(jczje), total(sjjczje), total(jzbs)", list_sql, params);
    auto r = landscape(state, msg::kBatchReportTitle);
    auto planned = ListColumn::money_of(u("计划缴存总金额"), 30, "jczje", true);
    planned.grand_total = t[1];
    auto actual = ListColumn::money_of(u("实际缴存总金额"), 30, "sjjczje", true);
    actual.grand_total = t[2];
    auto count = ListColumn::integer_of(u("实际缴存笔数"), 24, "jzbs", true, true);
    count.grand_total = t[3];
    r->set_columns({ListColumn::text_of(u("大流水号"), 18, "pzh", Align::Right),
                    ListColumn::text_of(u("大流水日期"), 22, "zzrq"),
                    ListColumn::text_of(u("缴存方式"), 22, "jcfs"),
                    ListColumn::text_of(u("票    号"), 24, "ph"),
                    planned, actual, count,
                    ListColumn::text_of(u("记帐日期"), 22, "jzrq"),
                    ListColumn::text_of(u("操作员"), 18, "czy"),
                    ListColumn::text_of(u("操作日期"), 22, "czsj")});
    // The count comes out of the same pass as the sums and is read as a double, hence the cast.
    r->set_record_count((long long)t[0]);
    r->set_subtotal(u(msg::kBatchSubtotalCount));
    r->set_grand_total(u(msg::kBatchGrandTotalCount));
    r->set_query(db, std::move(list_sql), std::move(params));
    return r;
}

std::unique_ptr<PagedListReport> make_deposit_line_report(store::Database& db, const palvor::AppState& state,
                                                          std::string list_sql, ui::SqlValues params) {
    // The household text goes in as one extra parameter after the list's own, so its number is one
    // past them: with two list parameters it binds as ?3. The list query itself keeps the
    // unextended params.
    ui::SqlValues with_household = params;
    with_household.push_back(std::string(kHousehold));
    // The CASE yields NULL for other account types, and total() skips NULL, so t[2] sums grbje
    // over 到户 rows only, the same rows the personal column shows.
    const auto t = list_totals(db,
                               "total(dwbje), total(CASE WHEN zhlx = ?" + std::to_string(with_household.size()) +
                                   " THEN grbje END)",
                               list_sql, with_household);
    auto r = landscape(state, msg::kLineReportTitle);
    auto unit = ListColumn::money_of(u("单位缴存"), 24, "dwbje");
    unit.grand_total = t[1];
    auto personal = ListColumn::money_of(u("个人缴存"), 24, "grbje");
    // On other rows the personal cell is blank and adds 0 to the page subtotal, so page subtotals
    // agree with the list's grand total.
    auto shown = [](const ui::report::Record& row) { return row.text("zhlx") == kHousehold; };
    personal.text = [shown](const ui::report::Record& row) {
        return shown(row) ? ui::report::money_text(row.number("grbje")) : QString();
    };
    personal.amount = [shown](const ui::report::Record& row) { return shown(row) ? row.number("grbje") : 0.0; };
    personal.grand_total = t[2];
    r->set_columns({ListColumn::text_of(u("小流水号"), 16, "ywxh", Align::Right),
                    ListColumn::text_of(u("小流水日期"), 22, "zzrq"),
                    ListColumn::text_of(u("账户编号"), 16, "zhbh", Align::Right),
                    ListColumn::text_of(u("帐    号"), 34, "zh"),
                    ListColumn::text_of(u("类型"), 12, "zhlx"),
                    ListColumn::text_of(u("状态"), 10, "zhzt"),
                    ListColumn::text_of(u("存款类别"), 26, "zhlb"),
                    unit, personal,
                    ListColumn::text_of(u("收款日期"), 22, "skrq")});
    r->set_record_count((long long)t[0]);
    r->set_subtotal(u(msg::kLineSubtotalCount));
    r->set_grand_total(u(msg::kLineGrandTotalCount));
    r->set_query(db, std::move(list_sql), std::move(params));
    return r;
}

}  // namespace business
