#pragma once
// The account list "账  户  信  息  表": A4 landscape, 18 rows a page, each page closed by its
// subtotal, page 1 also by the grand total of the whole filtered list, and the print date.
// Personal principal shows and counts for household accounts only.
#include <memory>

#include "registry/account_registry.h"
#include "ui/report/paged_list_report.h"

namespace palvor {
struct AppState;
}

namespace registry {

std::unique_ptr<ui::report::PagedListReport> make_account_report(store::Database& db, const palvor::AppState& state,
                                                                 AccountSort sort, const AccountFilter& filter);

}  // namespace registry
