#pragma once
// The batch window of a voucher kind ("缴存业务管理窗口（大流水帐管理）", "支取业务管理窗口…"): the
// batches by range (全部, 未记帐, 已记帐) and order, with the sums of planned and actual totals; add,
// modify and delete through the batch dialog, posting and un-posting, 查找, the printed list, and
// the lines of a batch. The buttons follow the selected batch: a posted one can only be un-posted.
// Everything that differs by kind comes from its VoucherKind and its line dialog maker.
#include <QHBoxLayout>
#include <functional>
#include <memory>

#include "business/voucher/batch_book.h"
#include "business/voucher/batch_dialog.h"
#include "business/voucher/line_dialog.h"
#include "ui/list_window.h"

class QLineEdit;
class QPushButton;

namespace business {

class BatchWindow : public ui::ListWindow {
    Q_OBJECT
public:
    BatchWindow(ui::Session& session, const VoucherKind& kind, LineDialogMaker line_dialog,
                QWidget* parent = nullptr);

    // How the batch dialog is shown; tests replace the modal loop with a script.
    void set_edit_runner(std::function<void(BatchDialog&)> run) { run_edit_ = std::move(run); }
    // What opens the lines of a batch (小流水明细帐管理, a double click); returns once they close.
    void set_lines_opener(std::function<void(long long pzh)> open) { open_lines_ = std::move(open); }
    // What the report button (上报…数据) does.
    void set_unavailable(std::function<void()> show) { unavailable_ = std::move(show); }
    BatchRange range() const { return range_; }
    const VoucherKind& kind() const { return book_.kind(); }

protected:
    std::string list_sql(int sort) const override;
    ui::SqlValues list_params(int sort) const override;
    void add() override;
    void modify() override;
    void remove() override;
    void search() override;
    std::unique_ptr<ui::report::PagedListReport> make_report() override;

    // The row of 小流水明细帐管理, 记帐确认, 取消记帐 and the report button, ending on a stretch; a
    // kind inserts its own controls before it.
    QHBoxLayout* action_layout() const { return actions_; }
    long long current_pzh() const;

private:
    QWidget* range_row();
    QWidget* action_row();
    void update_buttons();
    void show_totals();
    bool current_posted() const;
    void open_lines();
    void post(bool posting);

    BatchBook book_;
    BatchEditState edit_state_;
    BatchDialog* edit_;
    std::function<void(BatchDialog&)> run_edit_;
    std::function<void(long long)> open_lines_;
    std::function<void()> unavailable_;
    BatchRange range_ = BatchRange::All;
    QLineEdit* planned_sum_ = nullptr;
    QLineEdit* actual_sum_ = nullptr;
    QHBoxLayout* actions_ = nullptr;
    QPushButton* lines_ = nullptr;
    QPushButton* post_ = nullptr;
    QPushButton* unpost_ = nullptr;
};

}  // namespace business
