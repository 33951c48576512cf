/*
 * Builds the printed list reports of a voucher kind from a ListReportLayout. make_report wraps the
 * window's list SQL in one aggregate query that returns the row count and a grand total for each
 * summed column. It maps each column format to a ListColumn with its own text and amount
 * functions, then hands the report the original list query to page through. Household columns
 * count only rows whose zhlx equals kHousehold, both in the SQL sums and in how each row is drawn.
 * This keeps page subtotals and grand totals consistent.
 */
#include "business/voucher/list_reports.h"

#include "base/app_state.h"
#include "base/format.h"
#include "business/voucher/voucher_kind.h"
#include "store/sqlite.h"

namespace business {

using ui::report::Align;
using ui::report::ListColumn;
using ui::report::PagedListReport;
using F = ReportColumn::Format;

namespace {

// Compared against each row's zhlx text, and also bound as an SQL parameter when a layout needs
// it.
constexpr const char* kHousehold = "到户";

QString u(const std::string& text) { return QString::fromStdString(text); }

bool household_row(const ui::report::Record& row) { return row.text("zhlx") == kHousehold; }

// The SQL of what a column adds to the sums over the list; empty for a column without a sum.
// ?H is the household type's parameter.
std::string sum_sql(const ReportColumn& c, const std::vector<ReportColumn>& all, const std::string& h) {
    switch (c.format) {
        case F::MoneyOrBlank:
        case F::CountOrBlank:
        case F::Money:
            return "total(" + c.column + ")";
        case F::HouseholdMoney:
            return "total(CASE WHEN zhlx = " + h + " THEN " + c.column + " END)";
        case F::RowTotal: {
            std::string s;
            for (const ReportColumn& o : all) {
                if (o.format == F::Money) s += (s.empty() ? "" : " + ") + o.column;
                if (o.format == F::HouseholdMoney)
                    s += (s.empty() ? "" : " + ") + ("CASE WHEN zhlx = " + h + " THEN " + o.column + " ELSE 0 END");
            }
            return "total(" + s + ")";
        }
        default:
            return "";
    }
}

ListColumn column_of(const ReportColumn& c, const std::vector<ReportColumn>& all) {
    switch (c.format) {
        case F::Text:
            return ListColumn::text_of(u(c.caption), c.width, c.column);
        case F::Right:
            return ListColumn::text_of(u(c.caption), c.width, c.column, Align::Right);
        case F::MoneyOrBlank:
            return ListColumn::money_of(u(c.caption), c.width, c.column, true);
        case F::CountOrBlank:
            return ListColumn::integer_of(u(c.caption), c.width, c.column, true, true);
        case F::Money:
            return ListColumn::money_of(u(c.caption), c.width, c.column);
        case F::HouseholdMoney: {
            auto col = ListColumn::money_of(u(c.caption), c.width, c.column);
            const std::string name = c.column;
            // Non-household rows show blank and add 0. This way page subtotals agree with the
            // household-only SQL sum.
            col.text = [name](const ui::report::Record& row) {
                return household_row(row) ? ui::report::money_text(row.number(name)) : QString();
            };
            col.amount = [name](const ui::report::Record& row) { return household_row(row) ? row.number(name) : 0.0; };
            return col;
        }
        case F::RowTotal: {
            auto col = ListColumn::money_of(u(c.caption), c.width, c.column);
            // Only Money and HouseholdMoney columns go into a row total, in layout order. Each one
            // is flagged when it counts on household rows only.
            std::vector<std::pair<std::string, bool>> parts;  // column, household only
            for (const ReportColumn& o : all)
                if (o.format == F::Money || o.format == F::HouseholdMoney)
                    parts.push_back({o.column, o.format == F::HouseholdMoney});
            auto value = [parts](const ui::report::Record& row) {
                double v = 0;
                for (const auto& [name, household] : parts)
                    if (!household || household_row(row)) v = palvor::decimal_sum(v, row.number(name));
                return v;
            };
            col.text = [value](const ui::report::Record& row) { return ui::report::money_text(value(row)); };
            col.amount = value;
            return col;
        }
    }
    // Reached for any format the switch does not return for, which prints it as plain text.
    return ListColumn::text_of(u(c.caption), c.width, c.column);
}

std::unique_ptr<PagedListReport> make_report(store::Database& db, const palvor::AppState& state,
                                             const ListReportLayout& layout, std::string list_sql, ui::SqlValues params) {
    auto r = std::make_unique<PagedListReport>();
    r->set_title(u(layout.title));
    r->set_orientation(ui::report::Orientation::Landscape);
    r->set_margins(QMarginsF(15, 10, 15, 10));
    r->set_header_lines(ui::report::unit_header_lines(state.unit_dwdjh, state.unit_dwmc));
    r->set_rows_per_page(18);
    r->set_footer(std::vector<ui::report::FooterItem>{
        {QString::fromUtf8("打印日期：") + QString::fromStdString(palvor::today_text()), Align::Right}});

    // The count and sums over exactly the rows of the list (its ORDER BY is harmless inside).
    ui::SqlValues with_household = params;
    bool by_household = false;
    for (const ReportColumn& c : layout.columns) by_household |= c.format == F::HouseholdMoney || c.format == F::RowTotal;
    // The household value is appended after the list's own parameters. For example, a list with 2
    // parameters gets it as ?3, so the list's numbering is untouched.
    if (by_household) with_household.push_back(std::string(kHousehold));
    const std::string h = "?" + std::to_string(with_household.size());
    std::string sums = "count(*)";
    for (const ReportColumn& c : layout.columns)
        if (const std::string s = sum_sql(c, layout.columns, h); !s.empty()) sums += ", " + s;
    auto st = db.prepare("SELECT " + sums + " FROM (" + list_sql + ")");
    ui::bind_values(st, with_household);
    // An aggregate with no GROUP BY always yields exactly one row, so one step is enough.
    st.step();
    std::vector<ListColumn> columns;
    // Column 0 is count(*), so sums start at 1. sum_sql is called again with the same arguments
    // and in the same order as when building the SELECT list, so the indexes line up. Changing
    // only one of the two loops would misplace the totals.
    int next = 1;
    for (const ReportColumn& c : layout.columns) {
        ListColumn col = column_of(c, layout.columns);
        if (!sum_sql(c, layout.columns, h).empty()) col.grand_total = palvor::decimal(st.real(next++));
        columns.push_back(std::move(col));
    }
    r->set_columns(std::move(columns));
    r->set_record_count(st.integer(0));
    r->set_subtotal(u(layout.subtotal_label));
    r->set_grand_total(u(layout.grand_label));
    // The list SQL and the caller's parameters, without the household value, are moved in last,
    // after the aggregate has been built from them.
    r->set_query(db, std::move(list_sql), std::move(params));
    return r;
}

}  // namespace

std::unique_ptr<PagedListReport> make_batch_report(store::Database& db, const palvor::AppState& state,
                                                   const VoucherKind& kind, std::string list_sql,
                                                   ui::SqlValues params) {
    // Both entry points share make_report and differ only in which layout of the kind they pass.
    return make_report(db, state, kind.batch_report, std::move(list_sql), std::move(params));
}

std::unique_ptr<PagedListReport> make_line_report(store::Database& db, const palvor::AppState& state,
                                                  const VoucherKind& kind, std::string list_sql,
                                                  ui::SqlValues params) {
    return make_report(db, state, kind.line_report, std::move(list_sql), std::move(params));
}

}  // namespace business
