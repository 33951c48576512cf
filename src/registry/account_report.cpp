/*
 * Builds the printed account list. The grand totals are computed up front by separate aggregate
 * queries over the filtered list. A paged report is then configured with header, columns and
 * footer, and given the same query and parameters as the window's list, so printed rows follow the
 * on-screen order. Personal principal is blanked and counted as zero for any row whose type is not
 * 到户, both row by row and in the grand total.
 */
#include "registry/account_report.h"

#include "base/app_state.h"
#include "base/format.h"
#include "registry/account_messages.h"
#include "store/sqlite.h"

namespace registry {

using ui::report::Align;
using ui::report::ListColumn;

namespace {

constexpr const char* kHousehold = "到户";

struct Totals {
    long long count = 0;
    double ye = 0, dwbje = 0, grbje = 0;
};

// The grand totals over the whole filtered list; the personal principal of household accounts only.
Totals totals(store::Database& db, const AccountFilter& filter) {
    Totals t;
    const AccountWhere w = account_where(filter);
    auto all = db.prepare("SELECT count(*), total(ye), total(dwbje) FROM jbxx_zhxxk WHERE " + w.sql);
    ui::bind_values(all, w.params);
    // grbje is left at 0 here and filled by the second query.
    if (all.step()) t = {all.integer(0), all.real(1), all.real(2), 0};
    ui::SqlValues params = w.params;
    // The household type becomes the last parameter, numbered params.size() after the push, e.g.
    // two filter parameters make it ?3.
    params.push_back(std::string(kHousehold));
    // The filter is parenthesised so the zhlx condition applies to the whole filter.
    auto personal = db.prepare("SELECT total(grbje) FROM jbxx_zhxxk WHERE (" + w.sql + ") AND zhlx = ?" +
                               std::to_string(params.size()));
    ui::bind_values(personal, params);
    if (personal.step()) t.grbje = personal.real(0);
    return t;
}

}  // namespace

std::unique_ptr<ui::report::PagedListReport> make_account_report(store::Database& db, const palvor::AppState& state,
                                                                 AccountSort sort, const AccountFilter& filter) {
    const Totals t = totals(db, filter);
    auto r = std::make_unique<ui::report::PagedListReport>();
    r->set_title(QString::fromUtf8(msg::kAccountReportTitle));
    r->set_orientation(ui::report::Orientation::Landscape);
    r->set_margins(QMarginsF(20, 10, 20, 10));
    r->set_header_lines(ui::report::unit_header_lines(state.unit_dwdjh, state.unit_dwmc));
    auto ye = ListColumn::money_of(QString::fromUtf8("账户余额"), 26, "ye", true);
    ye.grand_total = t.ye;
    auto dwbje = ListColumn::money_of(QString::fromUtf8("单位本金额"), 26, "dwbje");
    dwbje.grand_total = t.dwbje;
    auto grbje = ListColumn::money_of(QString::fromUtf8("个人本金额"), 26, "grbje");
    // The same test drives the shown text and the summed amount, so page subtotals and printed
    // values agree.
    auto personal = [](const ui::report::Record& row) { return row.text("zhlx") == kHousehold; };
    grbje.text = [personal](const ui::report::Record& row) {
        return personal(row) ? ui::report::money_text(row.number("grbje")) : QString();
    };
    grbje.amount = [personal](const ui::report::Record& row) { return personal(row) ? row.number("grbje") : 0.0; };
    grbje.grand_total = t.grbje;
    r->set_columns({ListColumn::text_of(QString::fromUtf8("账户编号"), 16, "zhbh", Align::Right),
                    ListColumn::text_of(QString::fromUtf8("存款帐号"), 36, "yhzh"),
                    ListColumn::text_of(QString::fromUtf8("类型"), 14, "zhlx"),
                    ListColumn::text_of(QString::fromUtf8("状态"), 10, "zhzt"),
                    ListColumn::text_of(QString::fromUtf8("类别"), 26, "zhlb"),
                    ListColumn::integer_of(QString::fromUtf8("小区编号"), 16, "xqbh", true),
                    ListColumn::integer_of(QString::fromUtf8("幢编号"), 14, "zbh", true),
                    ListColumn::integer_of(QString::fromUtf8("户编号"), 14, "hbh", true), ye, dwbje, grbje});
    // 18 rows per page; each page closes on its subtotal.
    r->set_rows_per_page(18);
    // The record count comes from the totals query over the same filter the list query uses.
    r->set_record_count(t.count);
    r->set_subtotal(QString::fromUtf8(msg::kAccountSubtotal));
    r->set_grand_total(QString::fromUtf8(msg::kAccountGrandTotal));
    r->set_footer(QStringList{QString::fromUtf8("打印日期：") + QString::fromStdString(palvor::today_text())});
    // Query and parameters are rebuilt from the same sort and filter, so print order matches the
    // grid.
    r->set_query(db, account_list_sql(sort, filter), account_where(filter).params);
    return r;
}

}  // namespace registry
