#pragma once
// The printed lists of a voucher kind: its batch list ("缴  存  大  流  水  帐  明  细  表") and the
// lines of one batch ("缴  存  小  流  水  帐  明  细  表"), laid out from the kind's ListReportLayout.
// A4 landscape, 18 rows a page over the window's own list query (same filter and order); a page
// subtotal of what the rows show, the list's count and sums on page 1 only, the print date. An
// empty list gives no page.
//
//   auto r = business::make_batch_report(db, state, business::deposit_kind(), list_sql, params);
//   ui::report::preview(r->build(), this);
#include <memory>
#include <string>

#include "ui/report/paged_list_report.h"
#include "ui/sql_value.h"

namespace palvor {
struct AppState;
}

namespace business {

struct VoucherKind;

std::unique_ptr<ui::report::PagedListReport> make_batch_report(store::Database& db, const palvor::AppState& state,
                                                               const VoucherKind& kind, std::string list_sql,
                                                               ui::SqlValues params = {});

// Household-only amounts show, and count, on "到户" rows only; a row total adds what the row shows.
std::unique_ptr<ui::report::PagedListReport> make_line_report(store::Database& db, const palvor::AppState& state,
                                                              const VoucherKind& kind, std::string list_sql,
                                                              ui::SqlValues params = {});

}  // namespace business
