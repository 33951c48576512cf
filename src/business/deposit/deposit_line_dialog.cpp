/*
 * A Qt dialog for entering or modifying one deposit line of a batch. The constructor builds the
 * top fields, a PlaceFields block for community, building and household, and an AccountFields
 * block for the account. It connects each button and list to its handler through ui::run_command
 * with the session's prompter. preset_create or preset_modify sets mode_ and fills the fields from
 * the book's proposal or the stored line, then calls apply_states, which enables controls by mode
 * and account type. entry() reads the fields back into a LineEntry. A state change rebuilds the
 * category list and then reloads the rate from the new category.
 */
#include "business/deposit/deposit_line_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/account_fields.h"
#include "business/voucher/entry_checks.h"
#include "business/voucher/entry_messages.h"
#include "business/voucher/entry_widgets.h"
#include "business/voucher/place_fields.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/entry_field.h"
#include "ui/focus_leave.h"
#include "ui/key_filter.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {

// book_ stays bound to batch pzh for the dialog's whole life, so every proposal, rate and line
// look-up goes to that batch.
DepositLineDialog::DepositLineDialog(ui::Session& session, registry::Choosers& choosers, long long pzh, QWidget* parent)
    : LineDialog(session, parent), session_(session), choosers_(choosers), book_(session, pzh) {
    setObjectName("TfrmJCYWBL_ZJXG_MX_ZJXG");
    setWindowTitle(QString::fromUtf8(msg::kEntryTitle));
    save_ = ui::make_button(this, "ButtonSave", "保存");
    cancel_ = ui::make_button(this, "ButtonCancel", "取消");
    // Auto-default is off for both buttons, so Return in a line edit does not press 保存. Return on
    // ywxh_ and zhbh_ is handled explicitly further down.
    for (QPushButton* b : {save_, cancel_}) b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    build_top(grid);
    // PlaceFields takes grid rows from 3 on, after the three rows build_top used. build_account
    // then starts below PlaceFields::rows().
    place_ = new PlaceFields(session_, choosers_, cancel_, grid, 3, this);
    build_account(grid, 3 + PlaceFields::rows());
    for (QLineEdit* e : {ywxh_, zzrq_, skrq_, place_->community_edit(), zhbh_, yhzh_}) e->setMinimumWidth(200);

    ui::Prompter& p = session_.prompter;
    // Turns a member function pointer into a slot that runs the handler through run_command with
    // the same prompter.
    auto command = [this, &p](auto f) { return [this, &p, f] { ui::run_command(p, [this, f] { (this->*f)(); }); }; };
    connect(save_, &QPushButton::clicked, this, command(&DepositLineDialog::save));
    connect(cancel_, &QPushButton::clicked, this, command(&DepositLineDialog::cancel));
    // A type change only re-enables controls. A state change rebuilds the categories, and a
    // category change reloads the rate.
    connect(zhlx_, qOverload<int>(&QComboBox::currentIndexChanged), this, command(&DepositLineDialog::apply_states));
    connect(zhzt_, qOverload<int>(&QComboBox::currentIndexChanged), this, command(&DepositLineDialog::state_changed));
    connect(zhlb_, qOverload<int>(&QComboBox::currentIndexChanged), this, command(&DepositLineDialog::category_changed));
    connect(account_, &AccountFields::found, this, [this, &p](const AccountSeen& a, bool chosen) {
        ui::run_command(p, [&] { account_found(a, chosen); });
    });
    // A number or bank account that names no account: the line will open it.
    connect(account_, &AccountFields::missing, this, [this] {
        // Only in create mode; a line being modified keeps the deposit state it was filled with.
        if (mode_ == Mode::Create) jczt_->setText(q(kFirstDeposit));
    });
    connect(kh_, &QPushButton::clicked, this, command(&DepositLineDialog::toggle_new_account));
    // findText gives -1 for a type not in the list, which clears the selection.
    connect(place_, &PlaceFields::house_type_found, this, [this](const QString& t) { fwlx_->setCurrentIndex(fwlx_->findText(t)); });
    // Runs a check under run_command and returns its result to the focus-leave hook.
    auto checked = [this, &p](auto check) {
        return [this, &p, check] {
            bool ok = true;
            ui::run_command(p, [&] { ok = check(); });
            return ok;
        };
    };
    // Leaving ywxh_ checks the number only in create mode, since modify mode disables that field.
    ui::on_focus_leave(ywxh_, cancel_, checked([this] { return mode_ != Mode::Create || line_number_left(); }));
    for (QLineEdit* e : {ywxh_, zhbh_})
        connect(e, &QLineEdit::returnPressed, this, [this, &p] {
            ui::run_command(p, [this] {
                // Return in either field rechecks the line number, and a taken number sends focus
                // back to ywxh_.
                if (!line_number_left()) ui::return_focus(ywxh_);
            });
        });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

DepositLineDialog::~DepositLineDialog() = default;

void DepositLineDialog::build_top(QGridLayout* grid) {
    // Up to 8 characters, and only digit keys are accepted.
    ywxh_ = entry_edit(this, "EditYWXH", 8, [](const std::string&, int k) { return palvor::is_digit_key(k); });
    zzrq_ = entry_edit(this, "EditZZRQ", 10, date_key);
    skrq_ = entry_edit(this, "EditSKRQ", 10, date_key);
    date_fields({zzrq_, skrq_});
    zhlx_ = item_list(this, "ComboBoxZHLX", entry_type_items());
    zhzt_ = item_list(this, "ComboBoxZHZT", entry_state_items());
    // Starts with the categories of "活期". fill and state_changed rebuild the list for other
    // states.
    zhlb_ = item_list(this, "ComboBoxZHLB", entry_categories("活期"));
    ll_ = decimal_edit(this, "EditLL");
    ll_->hide();  // the rate goes to a new account but is not shown
    pair(grid, 0, 0, "小流水号：", ywxh_);
    pair(grid, 0, 1, "小流水日期：", zzrq_);
    pair(grid, 1, 0, "存款类型：", zhlx_);
    pair(grid, 1, 1, "收款日期：", skrq_);
    pair(grid, 2, 0, "存款状态：", zhzt_);
    pair(grid, 2, 1, "存款类别：", zhlb_);
}

void DepositLineDialog::build_account(QGridLayout* grid, int row) {
    dwccyj_ = item_list(this, "ComboBoxDWCCYJ", basis_items());
    dwbl_ = decimal_edit(this, "EditDWBL");
    grccyj_ = item_list(this, "ComboBoxGRCCYJ", basis_items());
    grbl_ = decimal_edit(this, "EditGRBL");
    // AccountFields calls this lambda whenever it needs the current type, state and category, so
    // it always sees the lists' present choices rather than a copy made here.
    account_ = new AccountFields(session_, choosers_, *place_, cancel_,
                                 [this] { return AccountFields::Kind{current_item(zhlx_), current_item(zhzt_), current_item(zhlb_)}; },
                                 this);
    zhbh_ = account_->number_edit();
    yhzh_ = account_->bank_edit();
    xzyhzh_ = account_->choose_button();
    kh_ = ui::make_button(this, "ButtonKH", msg::kNewAccount);
    kh_->setAutoDefault(false);
    dwbje_ = decimal_edit(this, "EditDWBJE");
    grbje_ = decimal_edit(this, "EditGRBJE");
    fwlx_ = item_list(this, "ComboBoxFWLX", house_type_items());
    jczt_ = entry_edit(this, "EditJCZT", 16, {});
    zhye_ = entry_edit(this, "EditZHYE", 30, {});
    // jczt_ and zhye_ are display-only; only code sets the deposit state and the balance.
    jczt_->setEnabled(false);
    zhye_->setEnabled(false);
    pair(grid, row, 0, "单位初存依据：", dwccyj_);
    pair(grid, row, 1, "单位初存比例：", dwbl_);
    pair(grid, row + 1, 0, "个人初存依据：", grccyj_);
    pair(grid, row + 1, 1, "个人初存比例：", grbl_);
    pair(grid, row + 2, 0, "存款帐户编号：", zhbh_, xzyhzh_);
    pair(grid, row + 2, 1, "存款帐号：", yhzh_, kh_);
    pair(grid, row + 3, 0, "单位缴存额：", dwbje_);
    pair(grid, row + 3, 1, "个人缴存额：", grbje_);
    pair(grid, row + 4, 0, "房屋类型：", fwlx_);
    pair(grid, row + 4, 1, "缴存状态：", jczt_);
    pair(grid, row + 5, 0, "账户余额：", zhye_);
}

void DepositLineDialog::fill(const LineEntry& e) {
    // Blocks the three lists' signals while filling. Otherwise the handlers would fire and
    // overwrite zhlb_ and ll_ before the stored values are set.
    const QSignalBlocker b1(zhlx_), b2(zhzt_), b3(zhlb_);
    ywxh_->setText(q(e.ywxh));
    zzrq_->setText(q(e.zzrq));
    select_item(zhlx_, e.zhlx);
    select_item(zhzt_, e.zhzt);
    // With state_changed blocked, the categories for the entry's state are rebuilt here, so
    // select_item on zhlb_ can find the stored category.
    zhlb_->clear();
    for (const auto& c : entry_categories(e.zhzt)) zhlb_->addItem(q(c));
    select_item(zhlb_, e.zhlb);
    ll_->setText(q(e.ll));
    skrq_->setText(q(e.skrq));
    select_item(dwccyj_, e.dwjc_yjlx);
    dwbl_->setText(q(e.dwbl));
    select_item(grccyj_, e.grjc_yjlx);
    grbl_->setText(q(e.grbl));
    zhbh_->setText(q(e.zhbh));
    yhzh_->setText(q(e.yhzh));
    dwbje_->setText(q(e.dwbje));
    grbje_->setText(q(e.grbje));
    // No house type leaves the list with no selection (index -1), and entry() then leaves fwlx
    // unset.
    if (e.fwlx) select_item(fwlx_, *e.fwlx);
    else fwlx_->setCurrentIndex(-1);
    jczt_->setText(q(e.jczt));
}

void DepositLineDialog::preset_create() {
    mode_ = Mode::Create;
    keep_going_ = true;
    last_saved_ = 0;
    // The proposal supplies the next line number and the dates.
    fill(book_.proposal());
    place_->clear_community();
    place_->clear_building();
    place_->clear_household();
    zhye_->setText("0");
    set_new_account(false);
    // Runs after set_new_account, so the account controls follow both the mode and the new-account
    // choice.
    apply_states();
    ywxh_->setFocus();
}

bool DepositLineDialog::preset_modify(long long ywxh) {
    auto stored = book_.entry_of(ywxh);
    // A line that no longer exists leaves the dialog untouched and reports false.
    if (!stored) return false;
    mode_ = Mode::Modify;
    keep_going_ = true;
    last_saved_ = ywxh;
    fill(stored->entry);
    // The place is shown from the stored numbers, not from names.
    place_->show_numbers(stored->xqbh, stored->zbh, stored->hbh);
    zhye_->setText(q(palvor::format_general(stored->ye)));
    set_new_account(false);
    apply_states();
    // Focus goes to the state list, which stays enabled in modify mode while ywxh_ does not.
    zhzt_->setFocus();
    return true;
}

LineEntry DepositLineDialog::entry() const {
    LineEntry e;
    e.ywxh = text_of(ywxh_);
    e.zzrq = text_of(zzrq_);
    e.zhlx = current_item(zhlx_);
    e.zhzt = current_item(zhzt_);
    e.zhlb = current_item(zhlb_);
    e.ll = text_of(ll_);
    e.skrq = text_of(skrq_);
    if (fwlx_->currentIndex() >= 0) e.fwlx = current_item(fwlx_);
    e.xqmc = place_->xqmc();
    e.zmc = place_->zmc();
    e.hmc = place_->hmc();
    e.dwjc_yjlx = current_item(dwccyj_);
    e.dwbl = text_of(dwbl_);
    e.dwbje = text_of(dwbje_);
    e.grjc_yjlx = current_item(grccyj_);
    e.grbl = text_of(grbl_);
    e.grbje = text_of(grbje_);
    e.zhbh = text_of(zhbh_);
    e.yhzh = text_of(yhzh_);
    e.jczt = text_of(jczt_);
    return e;
}

// Which controls the mode and the type leave open.
void DepositLineDialog::apply_states() {
    // Example: creating a household-type line enables the household name and the personal fields,
    // and disables the unit fields. Modifying a line of another type enables the unit fields and
    // disables the personal fields, ywxh_, the dates and the account fields.
    const bool create = mode_ == Mode::Create;
    const bool household = current_item(zhlx_) == kToHousehold;
    for (QWidget* w : std::initializer_list<QWidget*>{ywxh_, zzrq_, zhlx_, ll_, fwlx_, skrq_, kh_, zhbh_, yhzh_})
        w->setEnabled(create);
    // The account chooser is open only when creating a line and not opening a new account.
    xzyhzh_->setEnabled(create && !new_account_);
    zhzt_->setEnabled(true);
    zhlb_->setEnabled(true);
    place_->set_household_asked(household);
    place_->set_enabled(create, create && household);
    for (QWidget* w : std::initializer_list<QWidget*>{dwccyj_, dwbl_, dwbje_}) w->setEnabled(!create || !household);
    for (QWidget* w : std::initializer_list<QWidget*>{grccyj_, grbl_, grbje_}) w->setEnabled(household);
    sync_labels();
    // The account fields' labels also follow 新开户.
    for (auto& [label, field] : labels_)
        if (field == zhbh_ || field == yhzh_) label->setEnabled(create && !new_account_);
}

void DepositLineDialog::state_changed() {
    {
        // Blocks zhlb_ while it is refilled, so each clear and add does not fire category_changed;
        // that handler is called once, after the refill.
        const QSignalBlocker block(zhlb_);
        zhlb_->clear();
        for (const auto& c : entry_categories(current_item(zhzt_))) zhlb_->addItem(q(c));
        // An empty category list leaves no selection, and the rate then comes from an empty
        // category.
        zhlb_->setCurrentIndex(zhlb_->count() > 0 ? 0 : -1);
    }
    category_changed();
}

void DepositLineDialog::category_changed() { ll_->setText(q(book_.rate(current_item(zhlb_)))); }

bool DepositLineDialog::line_number_left() {
    auto n = whole_number(text_of(ywxh_));
    if (!n || !book_.line_exists(*n)) return true;
    session_.prompter.error(ui::caption::kWarning, msg::kLineNumberTaken);
    return false;
}

}  // namespace business
