#pragma once
// The journal list "中  心  流  水  帐  明  细  表": A4 landscape, 18 rows a page over the window's
// filter and order; a page subtotal after every page, the filter's count and sum on page 1 only.
#include <memory>

#include "business/journal/journal_list.h"
#include "ui/report/paged_list_report.h"

namespace palvor {
struct AppState;
}

namespace business {

std::unique_ptr<ui::report::PagedListReport> make_journal_report(store::Database& db, const palvor::AppState& state,
                                                                 JournalSort sort, const JournalFilter& filter);

}  // namespace business
