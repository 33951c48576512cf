#pragma once
// The list part of every list window: the grid (DBGrid1) over a GridModel and the record count
// (EditZJL). It opens a query keeping or locating a key, knows the key to show after a delete,
// takes the keys of a modify walk once at its start, and says when it becomes empty or not.
#include <QWidget>
#include <string>
#include <vector>

#include "ui/sql_value.h"

class QLineEdit;
class QTableView;

namespace ui {

class GridModel;
struct Session;

class RecordList : public QWidget {
    Q_OBJECT
public:
    RecordList(Session& session, std::string key_column, QWidget* parent = nullptr);

    GridModel& model() { return *model_; }
    QTableView* grid() const { return grid_; }
    // The count field, for the window to place in its top row.
    QLineEdit* count_field() const { return count_; }
    const std::string& key_column() const { return key_; }

    // Opens the query and moves to the row whose key is `keep`, else to the first row.
    void open(const std::string& sql, const SqlValues& params = {}, const SqlValue& keep = {});
    // The same query again, on the same key where it still exists.
    void reopen(const SqlValue& keep);

    bool empty() const;
    int count() const;
    // The key of the current row; monostate when the list is empty.
    SqlValue current_key() const;
    bool locate(const SqlValue& key);
    void first();
    void last();
    // The row to show once the current one is deleted: the next, else the previous; monostate
    // when the current row is the only one.
    SqlValue key_after_delete() const;
    // The keys from the current row to the end, read once: a walk that renames rows of a list
    // sorted by name neither skips nor repeats rows.
    std::vector<SqlValue> keys_from_current() const;

signals:
    void emptiness_changed(bool empty);

private:
    void show_count();
    Session& session_;
    std::string key_;
    GridModel* model_;
    QTableView* grid_;
    QLineEdit* count_;
    int last_empty_ = -1;
};

}  // namespace ui
