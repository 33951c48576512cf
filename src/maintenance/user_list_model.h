#pragma once
// The rows of the users grid. The administrator may overtype login and real names in place; the
// overtyped row waits here until the cursor leaves it, then the window stores it (or puts the
// stored values back when it is refused).
#include <QAbstractTableModel>
#include <vector>

#include "maintenance/user_table.h"

namespace maintenance {

class UserListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_rows(std::vector<UserRow> rows);
    void set_editable(bool editable) { editable_ = editable; }
    const UserRow* row(int r) const;
    // The row overtyped and not yet stored, or -1.
    int pending_row() const { return pending_; }
    // After the row was stored (with the values as stored) or refused (back to the stored ones).
    void settle(const UserRow* stored);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    std::vector<UserRow> rows_;
    std::vector<UserRow> stored_;
    bool editable_ = false;
    int pending_ = -1;
};

}  // namespace maintenance
