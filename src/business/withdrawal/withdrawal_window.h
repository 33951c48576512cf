#pragma once
// "支取业务管理窗口（大流水帐管理）": the batch window of the withdrawal kind, its lines opened with
// the withdrawal line entry.
#include "business/voucher/batch_window.h"

namespace business {

BatchWindow* make_withdrawal_window(ui::Session& session, QWidget* parent = nullptr);
LineDialog* make_withdrawal_line_dialog(ui::Session& session, registry::Choosers& choosers, long long pzh,
                                        QWidget* parent);

}  // namespace business
