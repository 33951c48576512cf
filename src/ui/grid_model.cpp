/*
 * Backs a table view with the rows of one SQL query. Rows are read on demand in blocks of
 * kBlockRows through a LIMIT/OFFSET statement and kept in a least-recently-used cache. open() and
 * refresh() go through run_query(), which prepares that statement, reads the column names and
 * counts rows with a wrapped count query. It then rebuilds the visible columns from catalogue
 * captions, caption overrides, the hidden list and the money list. The current row belongs to the
 * model: set_current_row stores its key so refresh() can find the same record again, and attach()
 * keeps it in step with the view's selection. Reads that fail during painting are held and
 * reported later through the runner.
 */
#include "ui/grid_model.h"

#include <strings.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <cctype>
#include <iostream>

#include "base/format.h"
#include "store/catalogue.h"
#include "store/sqlite.h"

namespace ui {

namespace {

// Column names match regardless of ASCII case, so "XQBH" equals "xqbh"; the length check comes
// first so the comparison never reads past the shorter view.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return same_name(n, name); });
}

// The list SQL without trailing blanks and semicolons, so that a window can be appended.
std::string trimmed_sql(std::string sql) {
    while (!sql.empty() && (std::isspace(static_cast<unsigned char>(sql.back())) || sql.back() == ';')) sql.pop_back();
    return sql;
}

// The count of a list query: its trailing ORDER BY (outside brackets and quotes, and free of
// parameters) is left out, since SQLite would otherwise sort the whole list just to count it.
std::string count_sql(const std::string& sql) {
    // Ends up at the blank before the last top-level ORDER BY, or stays npos when there is none.
    std::size_t cut = std::string::npos;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // A doubled quote inside a literal toggles twice, so the state after it stays correct.
        if (c == '\'') quoted = !quoted;
        if (quoted) continue;
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // Inner ORDER BYs sit at depth 1 and are skipped; for "select * from t where a in (select
        // b from u order by b) order by c" the cut lands before "order by c". The text past the
        // end is never read, because the comparison stops at the terminating NUL.
        if (depth == 0 && (c == ' ' || c == '\n') && strncasecmp(sql.c_str() + i + 1, "ORDER BY ", 9) == 0) cut = i;
    }
    // A parameter sign after the cut keeps the ORDER BY, so every parameter that bind_values binds
    // still appears in the count query.
    if (cut != std::string::npos && sql.find_first_of("?:@$", cut) != std::string::npos) cut = std::string::npos;
    // Example: "select * from t order by a" becomes "SELECT count(*) FROM (select * from t)".
    return "SELECT count(*) FROM (" + sql.substr(0, cut) + ")";
}

// Windows and locate run the same SQL text, so SQLite sorts both the same way (with a LIMIT it
// keeps rows of equal sort key in scan order; without one it need not).
constexpr const char* kWindow = " LIMIT :grid_limit OFFSET :grid_offset";

}  // namespace

GridModel::GridModel(store::Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

GridModel::~GridModel() = default;

// Each setter rebuilds the view columns under a model reset, so headers change even after open().
void GridModel::set_caption_tables(std::vector<std::string> tables) {
    caption_tables_ = std::move(tables);
    rebuild_columns();
}

void GridModel::set_caption(const std::string& column, const QString& caption) {
    captions_[column] = caption;
    rebuild_columns();
}

void GridModel::set_hidden(std::vector<std::string> columns) {
    hidden_ = std::move(columns);
    rebuild_columns();
}

void GridModel::set_money(std::vector<std::string> columns) {
    money_ = std::move(columns);
    rebuild_columns();
}

std::optional<std::string> GridModel::catalogue_caption(const std::string& column, bool* numeric) const {
    auto numeric_type = [](const store::Column& c) {
        return c.type == store::ColumnType::Integer || c.type == store::ColumnType::Float;
    };
    // With an explicit table list, a column found in none of them gets nullopt and is shown under
    // its query name.
    if (!caption_tables_.empty()) {
        for (const auto& name : caption_tables_)
            if (const store::TableDef* t = store::find_table(name))
                if (const store::Column* c = t->column(column)) {
                    *numeric = numeric_type(*c);
                    return c->caption;
                }
        return std::nullopt;
    }
    // Across the whole catalogue the first non-empty caption wins. A column known only with empty
    // captions returns an empty string, which hides it.
    std::optional<std::string> found;
    for (const auto& t : store::catalogue())
        if (const store::Column* c = t.column(column)) {
            *numeric = numeric_type(*c);
            if (!c->caption.empty()) return c->caption;
            found = std::string();
        }
    return found;
}

void GridModel::rebuild_columns() {
    // The reset is needed because the column count and headers may change.
    beginResetModel();
    build_view_columns();
    endResetModel();
}

void GridModel::build_view_columns() {
    view_columns_.clear();
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const std::string& name = names_[i];
        // A hidden column stays out even when it has a caption override.
        if (listed(hidden_, name)) continue;
        bool numeric = false;
        std::optional<std::string> caption = catalogue_caption(name, &numeric);
        QString text;
        // An override also makes visible a column whose catalogue caption is empty.
        auto over = std::find_if(captions_.begin(), captions_.end(), [&](const auto& p) { return same_name(p.first, name); });
        if (over != captions_.end())
            text = over->second;
        else if (!caption)
            text = QString::fromStdString(name);  // a computed column: show its name
        else if (caption->empty())
            continue;  // never shown
        else
            text = QString::fromStdString(*caption);
        bool money = listed(money_, name);
        // Money columns are right-aligned even when the catalogue type is not numeric.
        view_columns_.push_back({int(i), text, money, numeric || money});
    }
}

void GridModel::open(std::string sql, SqlValues params) {
    // Trailing blanks and semicolons are removed so that kWindow can be appended: "select * from
    // t;" becomes "select * from t LIMIT :grid_limit OFFSET :grid_offset".
    sql_ = trimmed_sql(std::move(sql));
    params_ = std::move(params);
    run_query();
    // run_query left current_ at -1, so moving to row 0 always emits current_row_changed.
    set_current_row(count_ > 0 ? 0 : -1);
}

void GridModel::run_query() {
    beginResetModel();
    // Everything from the previous query is dropped first, so a failing query leaves an empty
    // model rather than stale rows.
    cache_.clear();
    block_query_.reset();
    names_.clear();
    count_ = 0;
    current_ = -1;
    current_key_.reset();
    try {
        // Column names come from the prepared windowed statement without stepping it; row_at later
        // rebinds this same statement for each block.
        auto st = std::make_unique<store::Statement>(db_, sql_ + kWindow);
        for (int i = 0; i < st->column_count(); ++i) names_.push_back(st->column_name(i));
        store::Statement count(db_, count_sql(sql_));
        bind_values(count, params_);
        // The count binds the same parameters as the list; no result row counts as zero.
        count_ = count.step() ? int(count.integer(0)) : 0;
        // The block statement is kept only after the count has succeeded.
        block_query_ = std::move(st);
    } catch (...) {
        // The reset is still closed, with an empty model, before rethrowing, so attached views are
        // not left inside a reset.
        names_.clear();
        view_columns_.clear();
        count_ = 0;
        endResetModel();
        throw;
    }
    build_view_columns();
    endResetModel();
}

void GridModel::refresh() {
    if (sql_.empty()) return;
    int old_row = current_;
    // The key is copied because run_query clears current_key_.
    std::optional<std::string> key = current_key_;
    run_query();
    // When the key is gone, the old position is clamped: row 40 with 30 rows left becomes 29, and
    // an old -1 becomes 0 (or -1 when the list is empty).
    if (key && locate(key_column_, *key)) return;
    set_current_row(std::min(std::max(old_row, 0), count_ - 1));
}

void GridModel::set_current_row(int row) {
    // Example: row 500 in a 120-row list becomes 119; any row in an empty list becomes -1.
    row = count_ == 0 ? -1 : std::clamp(row, 0, count_ - 1);
    // An unchanged row emits nothing, which also ends the loop between the model and the view's
    // selection.
    if (row == current_) return;
    current_ = row;
    // The key is read now, while the rows are those the user sees; the table may change before refresh().
    current_key_.reset();
    // Reading the key may load a block from the database and throw after current_ has already
    // moved.
    if (row >= 0 && !key_column_.empty() && source_column(key_column_) >= 0) current_key_ = text(row, key_column_);
    emit current_row_changed(row);
}

bool GridModel::locate(std::string_view column, const SqlValue& value) {
    int col = source_column(column);
    if (col < 0 || sql_.empty()) return false;
    // A separate statement with the same text keeps the row order that the blocks show; in SQLite
    // a LIMIT of -1 means no limit, so the whole result is scanned.
    store::Statement st(db_, sql_ + kWindow);
    bind_values(st, params_);
    st.bind(":grid_limit", std::int64_t(-1));
    st.bind(":grid_offset", std::int64_t(0));
    int row = 0;
    while (st.step()) {
        bool hit = false;
        // Both readings must equal the integer, so a stored 12.5, whose real reading differs from
        // 12, is not taken for 12.
        if (std::holds_alternative<std::int64_t>(value))
            hit = !st.is_null(col) && st.real(col) == double(std::get<std::int64_t>(value)) &&
                  st.integer(col) == std::get<std::int64_t>(value);
        else if (std::holds_alternative<double>(value))
            hit = !st.is_null(col) && st.real(col) == std::get<double>(value);
        else if (std::holds_alternative<std::string>(value))
            hit = st.text(col) == std::get<std::string>(value);
        if (hit) {
            set_current_row(row);
            return true;
        }
        // Every result row is counted, so row is the model row of the hit.
        ++row;
    }
    // No match leaves the current row where it was.
    return false;
}

// With duplicate names, the first column of that name wins.
int GridModel::source_column(std::string_view column) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (same_name(names_[i], column)) return int(i);
    return -1;
}

int GridModel::view_column(std::string_view column) const {
    int source = source_column(column);
    // An unknown column has source -1, which no view column carries, so it gives -1.
    for (std::size_t i = 0; i < view_columns_.size(); ++i)
        if (view_columns_[i].source == source) return int(i);
    return -1;
}

int GridModel::cached_rows() const {
    int n = 0;
    // Counts the rows actually held in the cache, which may be fewer than blocks × kBlockRows.
    for (const auto& [_, b] : cache_) n += int(b.rows.size());
    return n;
}

const GridModel::Row* GridModel::row_at(int row) const {
    if (row < 0 || row >= count_ || !block_query_) return nullptr;
    // Example: row 1000 is in block 3 (1000 / 256), at offset 232 (1000 % 256).
    int block = row / kBlockRows;
    auto it = cache_.find(block);
    if (it == cache_.end()) {
        Block b;
        store::Statement& st = *block_query_;
        // The shared statement may still be positioned from an earlier read, so it is reset before
        // being rebound.
        st.reset();
        bind_values(st, params_);
        st.bind(":grid_limit", std::int64_t(kBlockRows));
        st.bind(":grid_offset", std::int64_t(block) * kBlockRows);
        int n = st.column_count();
        while (st.step()) {
            Row& r = b.rows.emplace_back(std::size_t(n));
            // Text, real and integer readings are all stored at once, so later reads of any kind
            // need no statement.
            for (int i = 0; i < n; ++i) r[std::size_t(i)] = {st.text(i), st.real(i), st.integer(i)};
        }
        st.reset();
        // Only a block read whole takes the place of another: a failed read loses nothing shown.
        if (int(cache_.size()) >= kCachedBlocks) {
            auto oldest = std::min_element(cache_.begin(), cache_.end(),
                                           [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
            cache_.erase(oldest);
        }
        it = cache_.emplace(block, std::move(b)).first;
    }
    // Each access, hit or miss, takes a new stamp, which keeps the eviction least-recently-used.
    it->second.used = ++use_clock_;
    std::size_t offset = std::size_t(row % kBlockRows);
    // A block shorter than expected, when the table shrank after the count, gives nullptr for the
    // missing rows.
    return offset < it->second.rows.size() ? &it->second.rows[offset] : nullptr;
}

const GridModel::Cell* GridModel::cell(int row, std::string_view column) const {
    int col = source_column(column);
    const Row* r = col < 0 ? nullptr : row_at(row);
    // An unknown column or row gives nullptr, so text, number and integer return "", 0.0 and 0.
    return r ? &(*r)[std::size_t(col)] : nullptr;
}

std::string GridModel::text(int row, std::string_view column) const {
    const Cell* c = cell(row, column);
    return c ? c->text : std::string();
}

double GridModel::number(int row, std::string_view column) const {
    const Cell* c = cell(row, column);
    return c ? c->number : 0.0;
}

std::int64_t GridModel::integer(int row, std::string_view column) const {
    const Cell* c = cell(row, column);
    return c ? c->integer : 0;
}

// A flat table: valid parents have no children.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(view_columns_.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= int(view_columns_.size())) return {};
    const ViewColumn& vc = view_columns_[std::size_t(index.column())];
    // Alignment needs no row read, so it works even while reads are failing.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (vc.numeric ? Qt::AlignRight : Qt::AlignLeft));
    // Only display and tooltip read rows; both show the same text.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const Row* r = nullptr;
    // While a failed read waits to be shown, rows not at hand are not tried again: each try may
    // wait out the busy timeout.
    if (read_error_ && !cache_.count(index.row() / kBlockRows)) return {};
    try {
        r = row_at(index.row());
    } catch (const std::exception&) {
        // Painting cannot show a message: the command runner shows it right after.
        if (!read_error_) {
            // Only the first failure is kept; later ones just return empty cells until it has been
            // reported.
            read_error_ = std::current_exception();
            auto* self = const_cast<GridModel*>(this);
            // Queued, so the report runs after painting ends; the const_cast is needed because
            // data() is const.
            QMetaObject::invokeMethod(self, [self] { self->report_read_error(); }, Qt::QueuedConnection);
        }
        return {};
    }
    if (!r) return {};
    const Cell& c = (*r)[std::size_t(vc.source)];
    // Money cells are formatted from the number reading, not the stored text.
    if (vc.money) return QString::fromStdString(palvor::format_money(c.number));
    return QString::fromStdString(c.text);
}

void GridModel::report_read_error() {
    if (!read_error_) return;
    const std::exception_ptr error = read_error_;
    // The runner receives a call that rethrows, so it handles the failure like any failing
    // command.
    auto rethrow = [error] { std::rethrow_exception(error); };
    if (runner_) {
        runner_(rethrow);
    } else {
        try {
            rethrow();
        } catch (const std::exception& e) {
            // With no runner, the message goes to standard error only.
            std::cerr << "palvor: " << e.what() << "\n";
        }
    }
    // Shown: the rows not at hand are tried again at the next paint.
    read_error_ = nullptr;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Other roles keep Qt's default header behaviour.
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(view_columns_.size()) ? QVariant(view_columns_[std::size_t(section)].caption)
                                                                    : QVariant();
    // The vertical header numbers rows from 1.
    return section + 1;
}

void GridModel::attach(QTableView* view) {
    view->setModel(this);
    // Whole-row single selection with no editing, to match the model's single current row.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    // Fixed row heights keep a 100,000-row list as fast as a short one.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height comes from the font plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    auto follow_view = [this](const QModelIndex& current) {
        if (!current.isValid()) return;
        // Through the runner, a failure while reading the new row's key is shown as a message.
        if (runner_)
            runner_([this, row = current.row()] { set_current_row(row); });
        else
            set_current_row(current.row());
    };
    auto select_in_view = [this, view](int row) {
        if (row < 0) return;
        // Keeps the view's current column, or column 0 when it has none.
        QModelIndex idx = index(row, std::max(0, view->currentIndex().column()));
        // Setting the index only when the row differs avoids an extra signal back through
        // follow_view.
        if (view->currentIndex().row() != row) {
            view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        view->scrollTo(idx);
    };
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [follow_view](const QModelIndex& current, const QModelIndex&) { follow_view(current); });
    // Model-side moves such as locate, first and last are shown as the selected row in the view.
    connect(this, &GridModel::current_row_changed, view, select_in_view);
    // A reset drops the view's selection: put it back on the current row.
    connect(this, &QAbstractItemModel::modelReset, view, [this, select_in_view] {
        if (current_ >= 0) select_in_view(current_);
    });
}

}  // namespace ui
