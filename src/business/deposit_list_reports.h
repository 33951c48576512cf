#pragma once
// The deposit lists as printed: "缴  存  大  流  水  帐  明  细  表" (the batch window's list) and
// "缴  存  小  流  水  帐  明  细  表" (the lines of one batch). A4 landscape, 18 rows a page over
// the window's own list query (same filter and order); a page subtotal of what the rows show,
// the list's count and sums on page 1 only, the print date. An empty list gives no page.
//
//   auto r = business::make_deposit_batch_report(db, state, list_sql, params);
//   ui::report::preview(r->build(), this);
#include <memory>
#include <string>

#include "ui/report/paged_list_report.h"
#include "ui/sql_value.h"

namespace palvor {
struct AppState;
}

namespace business {

// Over a list of ywcl_jcpzk1 rows (pzh, zzrq, jcfs, ph, jczje, sjjczje, jzbs, jzrq, czy, czsj):
// planned, actual and count cells blank when 0.
std::unique_ptr<ui::report::PagedListReport> make_deposit_batch_report(store::Database& db,
                                                                       const palvor::AppState& state,
                                                                       std::string list_sql, ui::SqlValues params = {});

// Over a list of ywcl_jcpzk2 rows (ywxh, zzrq, zhbh, zh, zhlx, zhzt, zhlb, dwbje, grbje, skrq):
// the personal amount shows, and counts, on "到户" rows only.
std::unique_ptr<ui::report::PagedListReport> make_deposit_line_report(store::Database& db,
                                                                      const palvor::AppState& state,
                                                                      std::string list_sql, ui::SqlValues params = {});

}  // namespace business
