/*
 * Builds a roster's print file for a range of posted batches, then serves the window's cascading
 * choice lists, result figures and forms from the temporary table that the build fills. build
 * reads the template layouts, gathers and totals the batches, writes every line through the kind's
 * mapping inside one transaction, and records each line's group. Each choice list shows values
 * under the choices above it. Choosing a value refills the lists below and recomputes the results.
 * Results, rosters and certificates read the table only after a successful build.
 */
#include "rosters/roster.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "base/app_state.h"
#include "base/errors.h"
#include "base/format.h"
#include "rosters/messages.h"
#include "rosters/print_file.h"
#include "rosters/print_templates.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/progress.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace fs = std::filesystem;

namespace rosters {
namespace {

// Each roster keeps its print table under a name of its own, so that two rosters open on one
// connection never share one.
int next_serial() {
    // Serials start at 1 and only grow during the process, so each constructed roster gets a new
    // table name.
    static int serial = 0;
    return ++serial;
}

bool is_blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

Roster::Roster(ui::Session& session, const RosterKind& kind)
    : session_(session),
      kind_(kind),
      table_(fs::path(kind.files.file).stem().string() + "_" + std::to_string(next_serial())),
      lists_(kind.levels.size()) {}

Roster::~Roster() {
    // Errors are swallowed because a destructor must not throw; a table left behind lives only in
    // the connection's temporary schema.
    try {
        session_.db.exec("DROP TABLE IF EXISTS " + temp_table(table_));
        session_.db.exec("DROP TABLE IF EXISTS " + temp_table(table_ + "_groups"));
    } catch (...) {
    }
}

std::string Roster::table() const { return temp_table(table_); }

void Roster::normalize(Range& r) {
    // Blank bounds become "0", and a reversed range collapses to its start: from 120 to 100 gives
    // to 120. Bounds that do not parse are left as they are.
    for (std::string* s : {&r.from, &r.to})
        if (is_blank(*s)) *s = "0";
    double from = 0, to = 0;
    if (palvor::parse_number(r.from, from) && palvor::parse_number(r.to, to) && to < from) r.to = r.from;
    if (r.to_date < r.from_date) r.to_date = r.from_date;
}

bool Roster::build(Range& range) {
    normalize(range);
    const palvor::AppState& state = session_.state;
    store::Database& db = session_.db;
    const PrintFiles& files = kind_.files;
    auto refuse = [&](const std::string& text) {
        session_.prompter.message({ui::caption::kWarning, text, ui::Icon::Error, ui::OkOnly, ui::Button::Ok});
        return false;
    };
    std::vector<store::DbfField> fields, group_fields;
    try {
        // Both layouts are read before anything is written, so a missing template refuses the
        // build with the kind's message and changes nothing.
        fields = template_layout((fs::path(state.emptydb_dir) / files.template_file).string());
    } catch (const palvor::Error&) {
        return refuse(files.copy_failed);
    }
    try {
        group_fields = template_layout((fs::path(state.emptydb_dir) / kGroupTemplate).string());
    } catch (const palvor::Error&) {
        return refuse(files.group_copy_failed);
    }

    // The batches of the range, posted only.
    std::int64_t from = 0, to = 0;
    if (!range.by_date) {
        double f = 0, t = 0;
        palvor::parse_number(range.from, f);
        palvor::parse_number(range.to, t);
        // Number bounds are truncated toward zero, so 12.9 reads as batch 12.
        from = std::int64_t(f), to = std::int64_t(t);
    }
    const LineSource& src = kind_.source;
    auto batches_query = db.prepare("SELECT * FROM " + store::quote_identifier(src.batch_table) +
                                    (range.by_date ? " WHERE zzrq >= ?1 AND zzrq <= ?2" : " WHERE pzh >= ?1 AND pzh <= ?2") +
                                    " AND jzrq <> '' ORDER BY pzh");
    if (range.by_date) batches_query.bind(1, range.from_date).bind(2, range.to_date);
    else batches_query.bind(1, from).bind(2, to);
    std::vector<ui::report::Record> batches;
    while (batches_query.step()) {
        batches.emplace_back();
        batches.back().read(batches_query);
    }

    // Counts and the total, batch by batch.
    RangeTotals totals;
    totals.batches = long(batches.size());
    std::string sums = "count(*)";
    for (const auto& c : src.total_columns) sums += ", sum(" + store::quote_identifier(c) + ")";
    const std::string lines_table = store::quote_identifier(src.line_table);
    auto count = db.prepare("SELECT " + sums + " FROM " + lines_table + " WHERE pzh = ?1");
    for (const auto& b : batches) {
        count.reset();
        count.bind(1, b.integer("pzh"));
        count.step();
        totals.lines += count.integer(0);
        for (std::size_t i = 0; i < src.total_columns.size(); ++i) totals.total += count.real(int(i + 1));
        // With round_each_batch, the running total is rounded to two decimals after every batch
        // rather than only once at the end.
        if (src.round_each_batch) totals.total = palvor::round_to(totals.total, 2);
    }
    count.reset();

    std::optional<ui::ProgressScope> progress;
    if (!src.progress_title.empty()) progress.emplace(session_.progress, totals.lines + 1, src.progress_title);

    // The transaction covers both table fills; an early return from a refusal below leaves it
    // uncommitted.
    store::Transaction tx(db);
    std::optional<PrintFileWriter> file, group_file;
    try {
        file.emplace(db, fields, (fs::path(state.tables_dir) / files.file).string(), table_);
    } catch (const palvor::Error&) {
        return refuse(files.copy_failed);
    }
    try {
        group_file.emplace(db, group_fields, (fs::path(state.tables_dir) / files.group_file).string(), table_ + "_groups");
    } catch (const palvor::Error&) {
        return refuse(files.group_copy_failed);
    }

    std::vector<std::pair<std::string, int>> groups;
    PlaceLookup places(db);
    auto lines = db.prepare("SELECT * FROM " + lines_table + " WHERE pzh = ?1 ORDER BY ywxh");
    ui::report::Record line;
    for (const auto& batch : batches) {
        lines.reset();
        lines.bind(1, batch.integer("pzh"));
        while (lines.step()) {
            line.read(lines);
            // The kind's mapping fills the print row from the line, its batch and the registry
            // rows, and returns the group value this line belongs to.
            const std::string group = kind_.map_line(LineContext{state, line, batch, places}, file->row());
            file->append();
            // Each distinct group is kept once, in the order it was first seen. Its rank comes
            // from files.ranks, where the last matching entry wins, or 0 when none matches.
            if (std::none_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == group; })) {
                int rank = 0;
                for (const auto& [value, xh] : files.ranks)
                    if (value == group) rank = xh;
                groups.emplace_back(group, rank);
            }
            if (progress) session_.progress.step();
        }
    }
    lines.reset();
    // The group file is written in first-seen order; sorting by rank happens only for the lists.
    for (const auto& [value, rank] : groups) {
        group_file->row().set("mc", value).set("xh", rank);
        group_file->append();
    }

    // The lists filter by a leading part of the levels, so one index serves every list query.
    std::string columns;
    for (const auto& level : kind_.levels) columns += (columns.empty() ? "" : ", ") + store::quote_identifier(level.column);
    db.exec("CREATE INDEX temp." + store::quote_identifier(table_ + "_levels") + " ON " +
            store::quote_identifier(table_) + " (" + columns + ")");
    file->close();
    group_file->close();
    tx.commit();

    built_ = true;
    totals_ = totals;
    // The stable sort orders groups by rank and keeps first-seen order among equal ranks; for
    // example, ranks 2, 0, 2 become 0, 2, 2, with the two 2s in the order found.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    groups_ = std::move(groups);
    // built_ and the totals are set before refilling, because compute_results returns zeros while
    // built_ is false.
    fill_from(0);
    return true;
}

bool Roster::level_enabled(std::size_t level) const {
    // A level with no enabled_for list is always on; otherwise the value chosen in the level_list
    // list must be one of the listed values.
    const auto& when = kind_.levels[level].enabled_for;
    if (when.empty()) return true;
    const std::string value = lists_[kind_.level_list].value();
    return std::find(when.begin(), when.end(), value) != when.end();
}

// always_filtered levels join the filter even when their list is disabled.
bool Roster::in_filter(std::size_t level) const {
    return kind_.levels[level].always_filtered || level_enabled(level);
}

// Every level above the given one filters, enabled or not. Numbering continues from the parameters
// already present, so the SQL text and params stay aligned.
std::string Roster::filter_up_to(std::size_t level, ui::SqlValues& params) const {
    std::string where;
    for (std::size_t i = 0; i < level; ++i) {
        where += (where.empty() ? " WHERE " : " AND ") + store::quote_identifier(kind_.levels[i].column) + " = ?" +
                 std::to_string(params.size() + 1);
        params.emplace_back(lists_[i].value());
    }
    return where;
}

void Roster::fill_from(std::size_t level) {
    store::Database& db = session_.db;
    for (std::size_t L = level; L < lists_.size(); ++L) {
        ChoiceList& list = lists_[L];
        list.values.clear();
        // Ranked levels list the groups in rank order instead of querying. Other levels list the
        // distinct column values under the choices above, sorted with the GBK collation.
        if (kind_.levels[L].ranked) {
            for (const auto& g : groups_) list.values.push_back(g.first);
        } else {
            ui::SqlValues params;
            const std::string column = store::quote_identifier(kind_.levels[L].column);
            auto st = db.prepare("SELECT " + column + " FROM " + table() + filter_up_to(L, params) + " GROUP BY " +
                                 column + " ORDER BY " + column + " COLLATE GBK");
            ui::bind_values(st, params);
            while (st.step()) list.values.push_back(st.text(0));
        }
        list.current = list.values.empty() ? -1 : 0;
    }
    // Enabled states are recomputed for every level, because a change to the level_list choice can
    // turn levels above or below it on or off.
    for (std::size_t L = 0; L < lists_.size(); ++L) lists_[L].enabled = level_enabled(L);
    compute_results();
}

void Roster::choose(std::size_t level, int index) {
    if (level >= lists_.size() || index < 0 || index >= int(lists_[level].values.size())) return;
    lists_[level].current = index;
    fill_from(level + 1);
}

bool Roster::choose_value(std::size_t level, const std::string& value) {
    const auto& values = lists_.at(level).values;
    auto it = std::find(values.begin(), values.end(), value);
    if (it == values.end()) return false;
    choose(level, int(it - values.begin()));
    return true;
}

std::string Roster::filter_sql() const {
    std::string where;
    int n = 0;
    for (std::size_t i = 0; i < lists_.size(); ++i)
        if (in_filter(i))
            where += (where.empty() ? "" : " AND ") + store::quote_identifier(kind_.levels[i].column) + " = ?" +
                     std::to_string(++n);
    // With no filtered level, the condition is the constant 1, which matches every row.
    // Placeholders are numbered in the same order that filter_params binds its values.
    return where.empty() ? "1" : where;
}

ui::SqlValues Roster::filter_params() const {
    ui::SqlValues params;
    for (std::size_t i = 0; i < lists_.size(); ++i)
        if (in_filter(i)) params.emplace_back(lists_[i].value());
    return params;
}

std::string Roster::filtered_query(const std::string& select) const {
    return "SELECT " + select + " FROM " + table() + " WHERE " + filter_sql() + " ORDER BY rowid";
}

void Roster::compute_results() {
    results_.assign(kind_.results.size(), 0.0);
    if (!built_) return;
    std::string select = "count(*)";
    for (const auto& r : kind_.results)
        if (r.kind == ResultField::Kind::Sum) select += ", sum(" + store::quote_identifier(r.column) + ")";
    auto st = session_.db.prepare("SELECT " + select + " FROM " + table() + " WHERE " + filter_sql());
    ui::bind_values(st, filter_params());
    st.step();
    double total = 0;
    int k = 1;
    for (std::size_t i = 0; i < kind_.results.size(); ++i) {
        switch (kind_.results[i].kind) {
            case ResultField::Kind::Count:
                results_[i] = double(st.integer(0));
                break;
            case ResultField::Kind::Sum:
                // Sum results read columns 1, 2 and so on in the order they appear, matching how
                // the select list was built.
                results_[i] = st.real(k++);
                total += results_[i];
                break;
            case ResultField::Kind::Total:
                break;
        }
    }
    // Every Total result gets the sum of all Sum results; for example, sums of 100.50 and 20 give
    // 120.50.
    for (std::size_t i = 0; i < kind_.results.size(); ++i)
        if (kind_.results[i].kind == ResultField::Kind::Total) results_[i] = total;
}

double Roster::result(const std::string& edit) const {
    for (std::size_t i = 0; i < kind_.results.size(); ++i)
        if (kind_.results[i].edit == edit) return results_[i];
    // An edit name that is not among the kind's results throws palvor::Error.
    throw palvor::Error("清册没有结果 " + edit);
}

long long Roster::record_count() const {
    for (std::size_t i = 0; i < kind_.results.size(); ++i)
        if (kind_.results[i].kind == ResultField::Kind::Count) return (long long)(results_[i]);
    return 0;
}

std::vector<std::string> Roster::distinct_values(const std::string& column, bool skip_empty) const {
    std::vector<std::string> values;
    if (!built_) return values;
    const std::string c = store::quote_identifier(column);
    // With skip_empty, rows whose value is the empty string are left out; GROUP BY makes each
    // value appear once.
    auto st = session_.db.prepare("SELECT " + c + " FROM " + table() + (skip_empty ? " WHERE " + c + " <> ''" : "") +
                                  " GROUP BY " + c + " ORDER BY " + c + " COLLATE GBK");
    while (st.step()) values.push_back(st.text(0));
    return values;
}

RosterOutcome Roster::roster() {
    if (!built_) return {};
    return kind_.make_roster(*this);
}

std::shared_ptr<const ui::report::Document> Roster::certificate() {
    // No certificate is made for an unbuilt roster or for a range without lines; callers get a
    // null pointer.
    if (!built_ || totals_.lines == 0) return nullptr;
    return kind_.make_certificate(*this);
}

}  // namespace rosters
