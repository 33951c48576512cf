// palvorctl's part of the business subsystem: the centre journal's printed list, for the table of
// list reports of `print`.
#include "app/ctl_messages.h"
#include "app/palvorctl.h"
#include "business/journal_list.h"
#include "business/journal_report.h"

namespace ctl {

// The journal as the window lists it, for its own item texts ("到户", "三月定期", "类型状态").
std::unique_ptr<ui::report::PagedListReport> journal_list_report(store::Database& db, const palvor::AppState& state,
                                                                 const ReportOptions& options) {
    auto item = [&](const char* option, const std::vector<std::string>& items) {
        const std::string& typed = options.at(option);
        if (typed.empty()) return 0;
        auto found = business::item_index(items, typed);
        if (!found) throw UsageError(msg::bad_choice(option, typed, joined(items, " ")));
        return *found;
    };
    business::JournalFilter filter;
    filter.level = item("--zhlx", business::journal_level_items());
    filter.state = item("--zhzt", business::journal_state_items());
    filter.category = item("--zhlb", business::journal_category_items());
    filter.ywlx = options.at("--ywlx");
    const auto sort = business::JournalSort(item("--sort", business::journal_sort_items()));
    return business::make_journal_report(db, state, sort, filter);
}

}  // namespace ctl
