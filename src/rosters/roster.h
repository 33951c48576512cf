#pragma once
// The roster service behind a roster window and the palvorctl verbs: the range of posted batches,
// the print files built from it, the cascade of choices over the print file, the results of the
// current choice, and the forms. UI-free; the kind (roster_kind.h) says what differs.
//
//   rosters::Roster r(session, rosters::deposit_roster());
//   rosters::Range range;  range.from = "5"; range.to = "3";
//   r.build(range);        // range.to is now "5"
//   r.choose_value(3, "到户");
//   auto outcome = r.roster();
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rosters/roster_kind.h"
#include "ui/sql_value.h"

namespace ui {
struct Session;
}

namespace rosters {

struct Range {
    bool by_date = false;
    std::string from = "0", to = "0";  // batch numbers
    std::string from_date, to_date;    // "yyyy-mm-dd"
    bool operator==(const Range&) const = default;
};

struct RangeTotals {
    long long batches = 0;
    long long lines = 0;
    double total = 0;
};

struct ChoiceList {
    std::vector<std::string> values;
    int current = -1;  // -1 when the list is empty
    bool enabled = true;
    std::string value() const { return current < 0 ? std::string() : values[std::size_t(current)]; }
};

class Roster {
public:
    Roster(ui::Session& session, const RosterKind& kind);
    ~Roster();
    Roster(const Roster&) = delete;
    Roster& operator=(const Roster&) = delete;

    ui::Session& session() const { return session_; }
    const RosterKind& kind() const { return kind_; }

    // Empty edits become "0", a "to" below the "from" becomes the "from" (dates too); the window
    // shows the range as corrected.
    static void normalize(Range& range);
    // Normalizes the range and rebuilds the print files, the lists and the results. False after a
    // template that could not be copied (its message shown); an error throws. Either way the
    // previous files, lists and results stay.
    bool build(Range& range);
    bool built() const { return built_; }
    const RangeTotals& totals() const { return totals_; }

    const std::vector<ChoiceList>& lists() const { return lists_; }
    // Chooses item `index` of list `level`: refills the lists below and computes the results.
    void choose(std::size_t level, int index);
    // The same by value; false when the list does not hold it.
    bool choose_value(std::size_t level, const std::string& value);

    // The results of the current choice, one per ResultField of the kind.
    const std::vector<double>& results() const { return results_; }
    double result(const std::string& edit) const;
    long long record_count() const;

    // The current filter over the print table, its values bound.
    std::string filter_sql() const;
    ui::SqlValues filter_params() const;
    // The print table for SQL text, and a query over it with the current filter.
    std::string table() const;
    std::string filtered_query(const std::string& select = "*") const;
    // The values of `column` over the whole print file in GBK order, optionally without ''.
    std::vector<std::string> distinct_values(const std::string& column, bool skip_empty = false) const;

    // 清册预览/打印 and 书预览/打印.
    RosterOutcome roster();
    std::shared_ptr<const ui::report::Document> certificate();

private:
    void fill_from(std::size_t level);
    void compute_results();
    bool level_enabled(std::size_t level) const;
    bool in_filter(std::size_t level) const;
    std::string filter_up_to(std::size_t level, ui::SqlValues& params) const;

    ui::Session& session_;
    const RosterKind& kind_;
    std::string table_;
    bool built_ = false;
    RangeTotals totals_;
    std::vector<std::pair<std::string, int>> groups_;  // the group file: value, rank
    std::vector<ChoiceList> lists_;
    std::vector<double> results_;
};

}  // namespace rosters
