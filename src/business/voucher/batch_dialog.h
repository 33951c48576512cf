#pragma once
// The batch entry of a voucher kind ("增加修改缴存业务（大流水）信息窗口", "增加修改支取业务…"): adds
// batches one after another (mode 1, staying open with the next proposal) or modifies the batch
// the window's walk has loaded (mode 2). 取消 ends a series or a walk. The method, ticket,
// destination, purpose and payee fields are there for the kinds that have them; the method rule
// of the kind enables them.
#include <QDialog>

#include "business/voucher/batch_book.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace business {

// What the batch window and this dialog share for one add series or modify walk.
struct BatchEditState {
    int mode = 0;       // 1 adding, 2 modifying
    int go_on = 0;      // 0 after 取消
    long long pzh = 0;  // the batch to keep selected: the last one saved
};

class BatchDialog : public QDialog {
    Q_OBJECT
public:
    BatchDialog(BatchBook& book, BatchEditState& state, QWidget* parent = nullptr);

    void prepare_add();
    // Before a modify walk: the lists read once; then each batch of the walk.
    void prepare_walk();
    void prepare_modify(const Batch& batch);

    void save();
    void cancel();

private:
    void fill(const BatchEntry& e);
    BatchEntry entry() const;
    void follow_method(bool set_destination);
    void fill_purposes();
    void choose_date();
    bool eventFilter(QObject* watched, QEvent* event) override;

    BatchBook& book_;
    BatchEditState& state_;
    QLineEdit* number_;
    QLineEdit* date_;
    QComboBox* method_;
    QLineEdit* ticket_;
    QLineEdit* planned_;
    QLineEdit* destination_;
    QComboBox* purpose_;
    QLineEdit* payee_account_;
    QLineEdit* payee_bank_;
    QLineEdit* operator_;
    QLineEdit* operation_date_;
    QPlainTextEdit* remark_;
    QLineEdit* actual_;
    QLineEdit* actual_count_;
};

}  // namespace business
