#pragma once
// "增加修改户信息窗口": adds households to the list's building one after another (mode 1) or
// modifies the row the list window's walk has loaded (mode 2). Composes the household name and
// keeps the four amounts in "0.00", proposing the total from area × price.
#include <QDialog>
#include <array>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Prompter;
}

namespace registry {

class HouseholdRegistry;
struct Household;

// What the list window and this window share for one add series or modify walk.
struct HouseholdEditState {
    int mode = 0;             // hxx_mode: 1 adding, 2 modifying
    int go_on = 0;            // hxx_continue: 0 after 取消
    long long hbh = 0;        // hxx_hbh: the row modified or last added
    long long xqbh = 0;       // hxx_xqbh, hxx_zbh: where the household is added, or its own
    long long zbh = 0;
    std::string old_fhxm;     // hxx_old_fhxm
};

class HouseholdEditDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the house types once; the document types are read again at every showing.
    HouseholdEditDialog(HouseholdRegistry& registry, ui::Prompter& prompter, HouseholdEditState& state,
                        QWidget* parent = nullptr);

    void prepare_add(long long proposal);
    void prepare_modify(const Household& h);

    void save();
    void cancel();
    void compose_name();
    // Leaving an amount field, and entering the total.
    void amounts_left();
    void total_entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload_document_types();
    void clear_fields();
    std::array<std::string, 4> amounts() const;
    void show_amounts(const std::array<std::string, 4>& a);
    QWidget* field_of(int refusal_field) const;

    HouseholdRegistry& registry_;
    ui::Prompter& prompter_;
    HouseholdEditState& state_;
    QLineEdit *hbh_, *dyh_, *cg_, *fh_, *fhxm_, *hzxm_, *hzzjh_;
    std::array<QLineEdit*, 4> amount_;  // EditJZMJ, EditFGCBJ, EditDJ, EditZJ
    QComboBox* fwlx_;
    QComboBox* hzzjlx_;
    QPushButton* cancel_;
};

}  // namespace registry
