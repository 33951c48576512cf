/*
 * Supplies the dialogs behind Choosers. Each kind's dialog is built on first request and cached in
 * dialogs_, with the account kind built as its own subclass. Each choice is shown through run_ and
 * returned only when the dialog was accepted.
 */
#include "registry/dialog_choosers.h"

#include "registry/account_chooser_dialog.h"
#include "ui/session.h"

namespace registry {

DialogChoosers::DialogChoosers(ui::Session& session, QWidget* parent)
    : Choosers(session.db), session_(session), parent_(parent), run_([](ChooserDialog& d) { d.exec(); }) {}

DialogChoosers::~DialogChoosers() {
    // A QPointer reads null once its parent has already destroyed the dialog, and deleting null
    // does nothing.
    for (auto& d : dialogs_) delete d.data();
}

ChooserDialog& DialogChoosers::dialog(ChooserKind kind) {
    auto& d = dialogs_[std::size_t(kind)];
    if (!d) {
        if (kind == ChooserKind::Account) d = new AccountChooserDialog(session_, parent_);
        else d = new ChooserDialog(session_, kind, parent_);
    }
    return *d;
}

std::optional<long long> DialogChoosers::show(ChooserDialog& dialog) {
    // Reset first, so a runner that returns without closing the dialog gives nullopt rather than a
    // stale accepted result.
    dialog.setResult(QDialog::Rejected);
    run_(dialog);
    return dialog.result() == QDialog::Accepted ? dialog.chosen() : std::nullopt;
}

std::optional<long long> DialogChoosers::choose_row(ChooserKind kind, const ChooserQuery& query) {
    ChooserDialog& d = dialog(kind);
    d.open_list(query);
    return show(d);
}

std::optional<long long> DialogChoosers::choose_account(const AccountPreset& preset) {
    auto& d = static_cast<AccountChooserDialog&>(dialog(ChooserKind::Account));
    d.preset(preset);
    return show(d);
}

}  // namespace registry
