#pragma once
// "缴存业务管理窗口（大流水帐管理）": the batch window of the deposit kind with what only deposits
// have: 选择导入文件 and 导入缴存业务 (for SYSTEM), which import a file of lines into the selected
// batch.
#include "business/voucher/batch_window.h"

class QLineEdit;

namespace business {

class DepositWindow : public BatchWindow {
    Q_OBJECT
public:
    explicit DepositWindow(ui::Session& session, QWidget* parent = nullptr);

private:
    void choose_import_file();
    void import_lines();

    QLineEdit* import_file_ = nullptr;  // EditXZWJ
};

// The deposit line entry dialog, as the lines window makes it.
LineDialog* make_deposit_line_dialog(ui::Session& session, registry::Choosers& choosers, long long pzh,
                                     QWidget* parent);

}  // namespace business
