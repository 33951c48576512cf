#pragma once
// 用户管理 (TfrmUserSetPage): the users but SYSTEM with their real names; the administrator adds,
// deletes and overtypes users, everybody changes the real name and password of the rows the
// right allows. Every button runs its flow through the command runner.
#include <QStringList>
#include <QWidget>
#include <functional>

namespace ui {
struct Session;
}

class QTableView;

namespace maintenance {

class UserListModel;
struct UserRow;

class UsersWindow : public QWidget {
    Q_OBJECT
public:
    explicit UsersWindow(ui::Session& session, QWidget* parent = nullptr);

    // The menus the window switches off while it is open.
    static QStringList disabled_menus();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void reload(long long keep_rowid, int place);
    const UserRow* selected() const;
    // Stores the overtyped row; false when it was refused (its stored values are back).
    bool store_pending();
    // Stores the overtyped row first, then runs the flow; the list is read again afterwards.
    void run(const std::function<void()>& flow);

    ui::Session& session_;
    UserListModel* model_;
    QTableView* grid_;
};

}  // namespace maintenance
