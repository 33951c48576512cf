/*
 * Holds the users grid in two copies of the rows: `rows_`, which is shown and overtyped, and
 * `stored_`, the values last stored. `setData` edits `rows_` and marks that row in `pending_`, and
 * only one row may be pending. `settle` then takes the stored values, or puts back the previous
 * ones, into both copies and clears the mark. `set_rows` replaces everything and drops any pending
 * edit.
 */
#include "maintenance/user_list_model.h"

#include "maintenance/messages.h"

namespace maintenance {

void UserListModel::set_rows(std::vector<UserRow> rows) {
    beginResetModel();
    // Copied before the move so that both vectors start out equal.
    rows_ = rows;
    stored_ = std::move(rows);
    pending_ = -1;
    endResetModel();
}

const UserRow* UserListModel::row(int r) const {
    return r >= 0 && r < int(rows_.size()) ? &rows_[std::size_t(r)] : nullptr;
}

void UserListModel::settle(const UserRow* stored) {
    if (pending_ < 0) return;
    const auto r = std::size_t(pending_);
    // The stored values can differ from those typed, e.g. " bob " stored as "bob", so the grid
    // shows what was stored.
    if (stored) stored_[r] = *stored;
    rows_[r] = stored_[r];
    pending_ = -1;
    // Both columns, 0 to 1, are repainted.
    emit dataChanged(index(int(r), 0), index(int(r), 1));
}

int UserListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int UserListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant UserListModel::data(const QModelIndex& index, int role) const {
    const UserRow* r = row(index.row());
    // Roles other than display and edit get an empty value, as do rows outside the list.
    if (!r || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return QString::fromStdString(index.column() == 0 ? r->nameid : r->name);
}

QVariant UserListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString::fromUtf8(section == 0 ? msg::kColumnNameId : msg::kColumnName);
}

Qt::ItemFlags UserListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Cells become editable only while the model is editable.
    if (editable_ && index.isValid()) f |= Qt::ItemIsEditable;
    return f;
}

bool UserListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || role != Qt::EditRole || !row(index.row())) return false;
    // One row is overtyped at a time: the window stores it before the cursor moves on.
    if (pending_ >= 0 && pending_ != index.row()) return false;
    UserRow& r = rows_[std::size_t(index.row())];
    std::string& field = index.column() == 0 ? r.nameid : r.name;
    const std::string text = value.toString().toStdString();
    // Unchanged text does not mark the row, so opening and leaving an editor untouched triggers no
    // store.
    if (text == field) return true;
    field = text;
    pending_ = index.row();
    emit dataChanged(index, index);
    return true;
}

}  // namespace maintenance
