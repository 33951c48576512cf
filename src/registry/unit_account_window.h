#pragma once
// "单位开户信息录入窗口": the unit's account-opening row, shown read-only, its printed form and
// the reception of the centre's account-opening file.
#include <QWidget>
#include <map>
#include <string>

class QLineEdit;

namespace ui {
struct Session;
}

namespace registry {

class UnitAccountWindow : public QWidget {
    Q_OBJECT
public:
    explicit UnitAccountWindow(ui::Session& session, QWidget* parent = nullptr);
    // Shows the row as it is in the table now.
    void reload();

private:
    void preview_or_print(bool preview);

    ui::Session& session_;
    std::map<std::string, QLineEdit*> edits_;
};

}  // namespace registry
