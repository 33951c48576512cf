// The line entry dialog's account fields (typed, chosen, newly opened), 保存 and 取消.
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/format.h"
#include "business/voucher/entry_checks.h"
#include "business/voucher/entry_messages.h"
#include "business/voucher/entry_widgets.h"
#include "business/deposit/deposit_line_dialog.h"
#include "business/voucher/line_place.h"
#include "business/voucher/place_fields.h"
#include "registry/choosers.h"
#include "store/sqlite.h"
#include "ui/command_runner.h"
#include "ui/focus_leave.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {

// An account typed or chosen: the line continues it, with its bases and ratios (and, typed,
// its house type).
void DepositLineDialog::account_found(const AccountSeen& a, bool chosen) {
    select_item(dwccyj_, a.dwjc_yjlx);
    select_item(grccyj_, a.grjc_yjlx);
    dwbl_->setText(q(palvor::format_general(a.dwbl)));
    grbl_->setText(q(palvor::format_general(a.grbl)));
    if (!chosen) select_item(fwlx_, a.fwlx);
    if (mode_ == Mode::Create) jczt_->setText(q(kContinuedDeposit));
    zhye_->setText(q(palvor::format_general(a.ye)));
}

void DepositLineDialog::toggle_new_account() {
    if (!new_account_) {
        const long long n = book_.next_zhbh();
        zhbh_->setText(QString::number(n));
        yhzh_->setText(q(DepositLineBook::new_bank_account(n)));
        set_new_account(true);
    } else {
        zhbh_->clear();
        yhzh_->clear();
        set_new_account(false);
        xzyhzh_->setFocus();
    }
}

// While a new account is proposed its number and bank account cannot be edited.
void DepositLineDialog::set_new_account(bool on) {
    new_account_ = on;
    kh_->setText(QString::fromUtf8(on ? msg::kUndoNewAccount : msg::kNewAccount));
    zhbh_->setReadOnly(on);
    yhzh_->setReadOnly(on);
    apply_states();
}

void DepositLineDialog::save() {
    LineEntry e = entry();
    const bool household = e.zhlx == kToHousehold;
    if (mode_ == Mode::Modify) {
        last_saved_ = std::stoll(e.ywxh);
        auto refused = book_.modify_line(last_saved_, e);
        for (auto [field, text] : {std::pair{dwbl_, &e.dwbl}, {dwbje_, &e.dwbje}, {grbl_, &e.grbl}, {grbje_, &e.grbje}})
            field->setText(q(*text));
        if (refused) return show_refusal(*refused);
        accept();
        return;
    }
    auto refused = book_.save_line(e);
    // The fields show what the checks made of them.
    for (auto [field, text] : {std::pair{dwbl_, &e.dwbl}, {dwbje_, &e.dwbje}, {grbl_, &e.grbl}, {grbje_, &e.grbje}})
        field->setText(q(*text));
    if (!household && e.grjc_yjlx.empty()) {
        place_->clear_household();
        grccyj_->setCurrentIndex(-1);
    }
    if (refused) return show_refusal(*refused);
    last_saved_ = std::stoll(e.ywxh);
    jczt_->setText(q(e.jczt));
    prepare_next();
}

// The next line of the series: the type, state, category, house type, collection date and the
// community (and for 到户 the building) stay.
void DepositLineDialog::prepare_next() {
    ywxh_->setText(QString::number(book_.next_ywxh()));
    zzrq_->setText(q(palvor::today_text()));
    if (current_item(zhlx_) != kToHousehold) place_->clear_building();
    place_->clear_household();
    zhbh_->clear();
    yhzh_->clear();
    select_item(dwccyj_, basis_items()[0]);
    select_item(grccyj_, basis_items()[0]);
    for (QLineEdit* e : {dwbl_, grbl_, dwbje_, grbje_}) e->setText("0");
    jczt_->clear();
    zhye_->setText("0");
    set_new_account(false);
    ui::return_focus(zhlx_);
}

void DepositLineDialog::show_refusal(const LineRefusal& r) {
    using F = LineRefusal::Field;
    LineDialog::show_refusal(r, {{F::Ywxh, ywxh_},
                                 {F::Zzrq, zzrq_},
                                 {F::Type, zhlx_},
                                 {F::State, zhzt_},
                                 {F::Category, zhlb_},
                                 {F::HouseType, fwlx_},
                                 {F::Skrq, skrq_},
                                 {F::Community, place_->community_edit()},
                                 {F::Building, place_->building_edit()},
                                 {F::Household, place_->household_edit()},
                                 {F::UnitAmount, dwbje_},
                                 {F::PersonalAmount, grbje_},
                                 {F::AccountNumber, zhbh_},
                                 {F::BankAccount, yhzh_}});
}

void DepositLineDialog::cancel() {
    keep_going_ = false;
    QDialog::reject();
}

// The close box and Esc close the dialog; only 取消 ends a series or a modify walk.
void DepositLineDialog::reject() { QDialog::reject(); }

}  // namespace business
