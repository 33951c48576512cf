/*
 * Builds the users window: a single-select grid over UserListModel filled from listed_users, a
 * column of flow buttons and an exit button. Grid editing and the add and delete buttons are
 * enabled only when the session marks the system user. Every flow button goes through run: it
 * first stores any overtyped row through store_pending, remembers the current rowid and position,
 * runs the flow, then reloads and reselects. An overtyped row is also stored when the cursor
 * leaves its row and when the window closes. Database work is wrapped in ui::run_command with the
 * session's prompter.
 */
#include "maintenance/users_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "maintenance/messages.h"
#include "maintenance/user_flows.h"
#include "maintenance/user_list_model.h"
#include "base/app_state.h"
#include "store/catalogue.h"
#include "store/sqlite.h"
#include "ui/command_runner.h"
#include "ui/session.h"

namespace maintenance {
namespace {

// Overtyping in the grid accepts no more than the column holds.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only line-edit editors are limited. Column 0 takes the width of passwd.nameid and every
    // other column that of passwd.name. An unknown column or a width of 0 or less leaves the
    // length unbounded.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            const store::Column* c = store::table("passwd").column(index.column() == 0 ? "nameid" : "name");
            if (c && c->width > 0) edit->setMaxLength(c->width);
        }
        return editor;
    }
};

}  // namespace

QStringList UsersWindow::disabled_menus() {
    return {"MItemCSH", "MItemYWCL", "MItemCXTJ", "MItemGDBB", "MItemXTWH_QXSZ", "MItemXTWH_SJWH", "MItemXTWH_JSBJKH"};
}

UsersWindow::UsersWindow(ui::Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName("TfrmUserSetPage");
    setWindowTitle(QString::fromUtf8(msg::kUsersTitle));
    // The right is read once here. The model's editability, the edit triggers and the button
    // states set from it are not updated later.
    const bool admin = session_.state.is_system_user;

    model_ = new UserListModel(this);
    model_->set_editable(admin);
    grid_ = new QTableView(this);
    grid_->setObjectName("DBGrid1");
    grid_->setModel(model_);
    grid_->setItemDelegate(new NameDelegate(grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 180);
    grid_->setEditTriggers(admin ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
    // An overtyped row is stored when the cursor leaves it.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Moving between columns of the same row keeps the edit pending. Only leaving the
                // pending row for another row stores it.
                if (before.isValid() && before.row() == model_->pending_row() && now.row() != before.row())
                    store_pending();
            });

    auto* label = new QLabel(QString::fromUtf8(msg::kUsersLabel), this);
    label->setObjectName("Label1");
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(grid_);

    auto* buttons = new QVBoxLayout;
    // The flow is copied into the click lambda, so it outlives this constructor. The button is
    // returned so that the caller can disable it.
    auto add_button = [&](const char* name, const char* caption, std::function<void()> flow) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        b->setMinimumWidth(150);
        connect(b, &QPushButton::clicked, this, [this, flow] { run(flow); });
        buttons->addWidget(b);
        return b;
    };
    // Changing the name and the password stays enabled for everybody. The flows get the selected
    // row, which is null when the grid has no current index.
    add_button("ButtonChangName", msg::kButtonChangeName, [this] { change_real_name(session_, selected()); });
    add_button("ButtonChangPasswd", msg::kButtonChangePassword, [this] { change_password(session_, selected()); });
    add_button("ButtonAddUser", msg::kButtonAddUser, [this] { add_user(session_); })->setEnabled(admin);
    add_button("ButtonDeleteUser", msg::kButtonDeleteUser, [this] { delete_user(session_, selected()); })
        ->setEnabled(admin);
    buttons->addStretch();
    auto* exit = new QPushButton(QString::fromUtf8(msg::kButtonEndUsers), this);
    exit->setObjectName("ButtonExit");
    // close goes through closeEvent, so a pending overtype is stored before the window goes.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(exit);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    // Loads the list and places the cursor at position 0, unless some row has rowid 0.
    ui::run_command(session_.prompter, [this] { reload(0, 0); });
}

// keep_rowid wins over place, and place is clamped into the new row range. Example: deleting the
// row at place 2 of 5 leaves 4 rows and selects the former fourth row, now at 2. Deleting the last
// one (place 4) clamps to 3. A place of -1 becomes 0.
void UsersWindow::reload(long long keep_rowid, int place) {
    model_->set_rows(listed_users(session_.db));
    // The same row, else the one now at its place (after a delete, the next).
    int row = std::clamp(place, 0, std::max(0, model_->rowCount() - 1));
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->row(r)->rowid == keep_rowid) row = r;
    // With an empty list nothing is selected.
    if (model_->rowCount() > 0) grid_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                                         QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
}

const UserRow* UsersWindow::selected() const {
    const QModelIndex current = grid_->selectionModel()->currentIndex();
    return current.isValid() ? model_->row(current.row()) : nullptr;
}

// Nothing is pending when pending_row is below 0. The row is copied before storing so that it can
// be handed back to the model afterwards.
bool UsersWindow::store_pending() {
    const int r = model_->pending_row();
    if (r < 0) return true;
    UserRow row = *model_->row(r);
    bool stored = false;
    ui::run_command(session_.prompter, [&] { stored = store_overtyped_row(session_, row); });
    if (!stored) {
        // settle(nullptr) puts the row's stored values back in the grid.
        model_->settle(nullptr);
        return false;
    }
    // What the table now holds (the names trimmed).
    for (const UserRow& u : listed_users(session_.db))
        if (u.rowid == row.rowid) row = u;
    model_->settle(&row);
    return true;
}

void UsersWindow::run(const std::function<void()>& flow) {
    // A refused overtype stops the flow, and the cursor stays on the restored row.
    if (!store_pending()) return;
    const UserRow* row = selected();
    // keep is 0 when nothing is selected. place may be -1, which reload clamps.
    const long long keep = row ? row->rowid : 0;
    const int place = grid_->currentIndex().row();
    ui::run_command(session_.prompter, flow);
    // The list is reread in its own command after the flow's command.
    ui::run_command(session_.prompter, [&] { reload(keep, place); });
}

void UsersWindow::closeEvent(QCloseEvent* event) {
    // The result is ignored, so a refused store does not stop the close.
    store_pending();
    QWidget::closeEvent(event);
}

}  // namespace maintenance
