#pragma once
// "缴存业务管理窗口（大流水帐管理）": the deposit batches by range (全部, 未记帐, 已记帐) and order,
// with the sums of planned and actual totals; add, modify and delete through the batch dialog,
// posting and un-posting, 查找, the printed list, and the lines of a batch. The buttons follow
// the selected batch: a posted one can only be un-posted.
#include <functional>
#include <memory>

#include "business/batch_book.h"
#include "business/deposit_batch_dialog.h"
#include "ui/list_window.h"

class QLineEdit;
class QPushButton;

namespace business {

class DepositWindow : public ui::ListWindow {
    Q_OBJECT
public:
    explicit DepositWindow(ui::Session& session, QWidget* parent = nullptr);

    // How the batch dialog is shown; tests replace the modal loop with a script.
    void set_edit_runner(std::function<void(DepositBatchDialog&)> run) { run_edit_ = std::move(run); }
    // What opens the lines of a batch (小流水明细帐管理, a double click); returns once they close.
    void set_lines_opener(std::function<void(long long pzh)> open) { open_lines_ = std::move(open); }
    // What the functions still to come show (上报缴存数据).
    void set_unavailable(std::function<void()> show) { unavailable_ = std::move(show); }
    BatchRange range() const { return range_; }

protected:
    std::string list_sql(int sort) const override;
    ui::SqlValues list_params(int sort) const override;
    void add() override;
    void modify() override;
    void remove() override;
    void search() override;
    std::unique_ptr<ui::report::PagedListReport> make_report() override;

private:
    QWidget* range_row();
    QWidget* action_row();
    void update_buttons();
    void show_totals();
    long long current_pzh() const;
    bool current_posted() const;
    void open_lines();
    void post(bool posting);
    void choose_import_file();
    void import_lines();

    BatchBook book_;
    BatchEditState edit_state_;
    DepositBatchDialog* edit_;
    std::function<void(DepositBatchDialog&)> run_edit_;
    std::function<void(long long)> open_lines_;
    std::function<void()> unavailable_;
    BatchRange range_ = BatchRange::All;
    QLineEdit* planned_sum_ = nullptr;
    QLineEdit* actual_sum_ = nullptr;
    QLineEdit* import_file_ = nullptr;  // EditXZWJ
    QPushButton* lines_ = nullptr;
    QPushButton* post_ = nullptr;
    QPushButton* unpost_ = nullptr;
};

}  // namespace business
