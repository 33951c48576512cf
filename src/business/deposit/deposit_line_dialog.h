#pragma once
// "增加修改缴存业务明细（小流水）信息窗口": one deposit line entered (create: the dialog stays
// open after each save, ready for the next line) or changed (modify: a save closes it). The
// lines window presets it before every showing; 取消 closes it and tells the caller to stop.
// Saving goes through DepositLineBook, the same service palvorctl uses.
#include <utility>
#include <vector>

#include "business/deposit/deposit_line_entry.h"
#include "business/voucher/line_dialog.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace registry {
class Choosers;
}
namespace ui {
struct Session;
}

namespace business {

class AccountFields;
class PlaceFields;
struct AccountSeen;

class DepositLineDialog : public LineDialog {
    Q_OBJECT
public:
    enum class Mode { Create = 1, Modify = 2 };

    DepositLineDialog(ui::Session& session, registry::Choosers& choosers, long long pzh, QWidget* parent = nullptr);
    ~DepositLineDialog() override;

    // 新增: the book's proposal, an empty place and account, the control states.
    void preset_create() override;
    // 修改: line `ywxh` with its place, balance and rate; false when the batch has no such line.
    bool preset_modify(long long ywxh) override;

    Mode mode() const { return mode_; }

    // The fields as typed.
    LineEntry entry() const;
    PlaceFields& place() const { return *place_; }

    void save();
    void cancel();

protected:
    void reject() override;

private:
    void build_top(QGridLayout* grid);
    void build_account(QGridLayout* grid, int row);
    void fill(const LineEntry& e);
    void apply_states();
    void state_changed();
    void category_changed();
    bool line_number_left();
    void account_found(const AccountSeen& a, bool chosen);
    void toggle_new_account();
    void set_new_account(bool on);
    void prepare_next();
    void show_refusal(const LineRefusal& r);

    ui::Session& session_;
    registry::Choosers& choosers_;
    DepositLineBook book_;
    Mode mode_ = Mode::Create;
    bool new_account_ = false;

    QLineEdit *ywxh_, *zzrq_, *ll_, *skrq_;
    QComboBox *zhlx_, *zhzt_, *zhlb_;
    PlaceFields* place_ = nullptr;
    AccountFields* account_ = nullptr;
    QComboBox *dwccyj_, *grccyj_, *fwlx_;
    QLineEdit *dwbl_, *grbl_, *zhbh_, *yhzh_, *dwbje_, *grbje_, *jczt_, *zhye_;
    QPushButton *xzyhzh_, *kh_, *save_, *cancel_;
};

}  // namespace business
