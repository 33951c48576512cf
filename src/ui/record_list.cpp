/*
 * Wraps a QTableView over a GridModel and keeps a read-only count field for the owning window.
 * open() runs the query through the model, moves to a kept key or to the first row, and refreshes
 * the count. Refreshing the count emits emptiness_changed when the list turns empty or non-empty.
 * The key readers turn the key column's text back into a bound value. keys_from_current re-runs
 * the model's query to collect every key from the current row on.
 */
#include "ui/record_list.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdlib>

#include "store/sqlite.h"
#include "ui/command_runner.h"
#include "ui/grid_model.h"
#include "ui/session.h"

namespace ui {

RecordList::RecordList(Session& session, std::string key_column, QWidget* parent)
    : QWidget(parent), session_(session), key_(std::move(key_column)) {
    grid_ = new QTableView(this);
    grid_->setObjectName("DBGrid1");
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    model_ = new GridModel(session.db, this);
    model_->set_key_column(key_);
    // Moving in the grid reads rows: a failure there is reported like any command's.
    model_->set_runner([this](const std::function<void()>& f) { run_command(session_.prompter, f); });
    model_->attach(grid_);
    grid_->horizontalHeader()->setStretchLastSection(true);

    // The count field is parented to the owning window so that window can place it; it is not in
    // this widget's layout.
    count_ = new QLineEdit(parent ? parent : this);
    count_->setObjectName("EditZJL");
    count_->setReadOnly(true);
    count_->setMaximumWidth(120);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
}

void RecordList::open(const std::string& sql, const SqlValues& params, const SqlValue& keep) {
    model_->open(sql, params);
    // A monostate keep, or a key no longer in the result, falls back to the first row.
    if (std::holds_alternative<std::monostate>(keep) || !model_->locate(key_, keep)) model_->first();
    show_count();
}

void RecordList::reopen(const SqlValue& keep) { open(model_->sql(), model_->params(), keep); }

void RecordList::show_count() {
    count_->setText(QString::number(model_->row_count()));
    // last_empty_ starts at -1, so the first call always emits the signal.
    const int now_empty = model_->row_count() == 0;
    if (now_empty != last_empty_) {
        last_empty_ = now_empty;
        emit emptiness_changed(now_empty);
    }
}

bool RecordList::empty() const { return model_->row_count() == 0; }
int RecordList::count() const { return model_->row_count(); }

namespace {

// Keys that are whole numbers are bound as numbers; texts stay texts.
SqlValue key_value(const std::string& text) {
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    // Only a text strtoll reads to its end becomes a number: "12" binds as 12, while "12a" and ""
    // stay text.
    if (!text.empty() && end && *end == '\0') return std::int64_t(n);
    return text;
}

SqlValue value_at(const GridModel& m, int row, const std::string& column) {
    if (row < 0 || row >= m.row_count()) return {};
    return key_value(m.text(row, column));
}

}  // namespace

SqlValue RecordList::current_key() const { return value_at(*model_, model_->current_row(), key_); }

bool RecordList::locate(const SqlValue& key) { return model_->locate(key_, key); }
void RecordList::first() { model_->first(); }
void RecordList::last() { model_->last(); }

SqlValue RecordList::key_after_delete() const {
    const int row = model_->current_row();
    if (model_->row_count() <= 1 || row < 0) return {};
    // Takes the next row when there is one, else the previous: with 5 rows and row 4 (the last)
    // current, row 3's key.
    return value_at(*model_, row < model_->row_count() - 1 ? row + 1 : row - 1, key_);
}

std::vector<SqlValue> RecordList::keys_from_current() const {
    std::vector<SqlValue> keys;
    if (model_->current_row() < 0) return keys;
    // Wraps the model's query as a subquery and skips to the current row; in SQLite, LIMIT -1
    // means no limit.
    store::Statement st(session_.db, "SELECT " + store::quote_identifier(key_) + " FROM (" + model_->sql() +
                                         ") LIMIT -1 OFFSET :walk_offset");
    bind_values(st, model_->params());
    st.bind(":walk_offset", std::int64_t(model_->current_row()));
    while (st.step()) keys.push_back(key_value(st.text(0)));
    return keys;
}

}  // namespace ui
