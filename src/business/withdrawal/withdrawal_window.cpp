/*
 * Factories for the withdrawal screens: the batch window gets withdrawal_kind() and
 * make_withdrawal_line_dialog, so each line it opens is a WithdrawalLineDialog bound to that
 * batch.
 */
#include "business/withdrawal/withdrawal_window.h"

#include "business/withdrawal/withdrawal_line_dialog.h"

namespace business {

LineDialog* make_withdrawal_line_dialog(ui::Session& session, registry::Choosers& choosers, long long pzh,
                                        QWidget* parent) {
    return new WithdrawalLineDialog(session, choosers, pzh, parent);
}

BatchWindow* make_withdrawal_window(ui::Session& session, QWidget* parent) {
    return new BatchWindow(session, withdrawal_kind(), make_withdrawal_line_dialog, parent);
}

}  // namespace business
