#pragma once
// "增加修改幢信息窗口": adds buildings to the list's community one after another (mode 1) or
// modifies the row the list window's walk has loaded (mode 2). Leaving an amount field rewrites
// the three amounts "0.00"; entering the total proposes area x price while it is not above 0.
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Prompter;
}

namespace registry {

class BuildingRegistry;
struct Building;

// What the list window and this window share for one add series or modify walk.
struct BuildingEditState {
    int mode = 0;           // zxx_mode: 1 adding, 2 modifying
    int go_on = 0;          // zxx_continue: 0 after 取消
    long long zbh = 0;      // zxx_zbh: the row modified or last added
    long long xqbh = 0;     // zxx_xqbh: the community added to, or the row's own
    std::string old_zmc;    // zxx_old_zmc
};

class BuildingEditDialog : public QDialog {
    Q_OBJECT
public:
    BuildingEditDialog(BuildingRegistry& registry, ui::Prompter& prompter, BuildingEditState& state,
                       QWidget* parent = nullptr);

    void prepare_add(long long proposal);
    void prepare_modify(const Building& b);

    void save();
    void cancel();

private:
    void amounts_left();
    void total_entered();

    BuildingRegistry& registry_;
    ui::Prompter& prompter_;
    BuildingEditState& state_;
    QLineEdit* number_;
    QLineEdit* name_;
    QComboBox* type_;
    QLineEdit* storeys_;
    QLineEdit* area_;
    QLineEdit* price_;
    QLineEdit* total_;
    QPushButton* cancel_;
};

}  // namespace registry
