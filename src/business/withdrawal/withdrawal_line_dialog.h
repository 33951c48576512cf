#pragma once
// "增加修改支取业务明细（小流水）信息窗口": one withdrawal line entered (create: the dialog stays open
// after each save, ready for the next line) or its amounts changed (modify: a save closes it). The
// account is resolved from the place, type, state and category; typed or chosen accounts show
// their figures, and 保存 books the first matching account. Saving goes through
// WithdrawalLineBook, the same service palvorctl uses.
#include <utility>
#include <vector>

#include "business/voucher/line_dialog.h"
#include "business/withdrawal/withdrawal_line_book.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace business {

class AccountFields;
class PlaceFields;

class WithdrawalLineDialog : public LineDialog {
    Q_OBJECT
public:
    enum class Mode { Create = 1, Modify = 2 };

    WithdrawalLineDialog(ui::Session& session, registry::Choosers& choosers, long long pzh, QWidget* parent = nullptr);
    ~WithdrawalLineDialog() override;

    void preset_create() override;
    bool preset_modify(long long ywxh) override;

    Mode mode() const { return mode_; }
    WithdrawalEntry entry() const;
    PlaceFields& place() const { return *place_; }

    void save();
    void cancel();

protected:
    void reject() override;

private:
    void fill(const WithdrawalEntry& e);
    void apply_states();
    void state_changed();
    // zq_account_found: false after a resolution found nothing.
    bool resolve(bool with_message);
    bool amount_left(int which);
    void show_refusal(const LineRefusal& r);
    void prepare_next();

    ui::Session& session_;
    registry::Choosers& choosers_;
    WithdrawalLineBook book_;
    Mode mode_ = Mode::Create;
    bool account_found_ = false;

    QLineEdit *ywxh_, *zzrq_, *zqrq_;
    QComboBox *zhlx_, *zhzt_, *zhlb_;
    PlaceFields* place_ = nullptr;
    AccountFields* account_ = nullptr;
    QLineEdit *zhbh_, *yhzh_, *dwbje_, *grbje_, *lxbje_, *zhdwbj_, *zhgrbj_, *zhgblx_, *zhye_, *jczt_, *zqlx_;
    QPushButton *xzyhzh_, *save_, *cancel_;
};

}  // namespace business
