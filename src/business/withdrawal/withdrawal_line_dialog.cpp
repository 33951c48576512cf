/*
 * A dialog for entering one withdrawal line of a batch. It builds a grid of edits and lists, with
 * PlaceFields and AccountFields embedded, and every signal handler runs through ui::run_command on
 * the session's prompter. The widgets hold the state: entry() reads them into a WithdrawalEntry,
 * the WithdrawalLineBook bound to the batch resolves, checks or stores that entry and may rewrite
 * it, and fill() writes it back with the lists' signals blocked. preset_create and preset_modify
 * set mode_, which decides the fields apply_states enables and what a successful save does: create
 * clears the fields for the next line and stays open, modify accepts.
 */
#include "business/withdrawal/withdrawal_line_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/text_helpers.h"
#include "business/voucher/account_fields.h"
#include "business/voucher/entry_widgets.h"
#include "business/voucher/line_items.h"
#include "business/voucher/place_fields.h"
#include "business/withdrawal/withdrawal_messages.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/focus_leave.h"
#include "ui/key_filter.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {
namespace {

// The two deposit states in the state list; the category list is refilled from entry_categories of
// whichever state is chosen.
const std::vector<std::string>& states() {
    static const std::vector<std::string> items = {"活期", "定期"};
    return items;
}

// A read-only edit that cannot take focus, for figures the book fills in; entry() still reads
// these back, so the book sees the figures it last showed.
QLineEdit* shown(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

WithdrawalLineDialog::WithdrawalLineDialog(ui::Session& session, registry::Choosers& choosers, long long pzh,
                                           QWidget* parent)
    : LineDialog(session, parent), session_(session), choosers_(choosers), book_(session, pzh) {
    setObjectName("TfrmZQYWBL_ZJXG_MX_ZJXG");
    setWindowTitle(QString::fromUtf8(msg::kWithdrawalEntryTitle));
    save_ = ui::make_button(this, "ButtonSave", "保存");
    cancel_ = ui::make_button(this, "ButtonCancel", "取消");
    // Without auto-default, Enter in a field does not click 保存 or 取消.
    for (QPushButton* b : {save_, cancel_}) b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    // Its key filter lets only digit keys through.
    ywxh_ = entry_edit(this, "EditYWXH", 8, [](const std::string&, int k) { return palvor::is_digit_key(k); });
    zzrq_ = entry_edit(this, "EditZZRQ", 10, date_key);
    zqrq_ = entry_edit(this, "EditSKRQ", 10, date_key);
    date_fields({zzrq_, zqrq_});
    zhlx_ = item_list(this, "ComboBoxZHLX", entry_type_items());
    zhzt_ = item_list(this, "ComboBoxZHZT", states());
    // The categories start as those of "活期"; fill and state_changed rebuild them from the entry's
    // state.
    zhlb_ = item_list(this, "ComboBoxZHLB", entry_categories("活期"));
    pair(grid, 0, 0, "小流水号：", ywxh_);
    pair(grid, 0, 1, "小流水日期：", zzrq_);
    pair(grid, 1, 0, "存款类型：", zhlx_);
    pair(grid, 1, 1, "支取日期：", zqrq_);
    pair(grid, 2, 0, "存款状态：", zhzt_);
    pair(grid, 2, 1, "存款类别：", zhlb_);

    place_ = new PlaceFields(session_, choosers_, cancel_, grid, 3, this);
    place_->set_details_shown(false);
    place_->set_community_order("xqbh");
    // The account rows start below the place rows, however many PlaceFields::rows() gives.
    const int row = 3 + PlaceFields::rows();
    // The lambda reads the three lists each time AccountFields asks, so account lookups follow the
    // current type, state and category without being told of changes.
    account_ = new AccountFields(
        session_, choosers_, *place_, cancel_,
        [this] { return AccountFields::Kind{current_item(zhlx_), current_item(zhzt_), current_item(zhlb_)}; }, this);
    zhbh_ = account_->number_edit();
    yhzh_ = account_->bank_edit();
    xzyhzh_ = account_->choose_button();
    dwbje_ = decimal_edit(this, "EditDWZQE");
    grbje_ = decimal_edit(this, "EditGRZQE");
    lxbje_ = decimal_edit(this, "EditLXZQE");
    zhdwbj_ = shown(this, "EditZHDWBJ");
    zhgrbj_ = shown(this, "EditZHGRBJ");
    zhgblx_ = shown(this, "EditZHGBLX");
    zhye_ = shown(this, "EditZHYE");
    jczt_ = shown(this, "EditJCZT");
    zqlx_ = shown(this, "EditZQLX");
    // Kept hidden; fill always sets it to "0" and entry() does not read it.
    zqlx_->hide();
    pair(grid, row, 0, "存款帐户编号：", zhbh_, xzyhzh_);
    pair(grid, row, 1, "存款帐号：", yhzh_);
    pair(grid, row + 1, 0, "单位本金：", zhdwbj_);
    pair(grid, row + 1, 1, "单位支取额：", dwbje_);
    pair(grid, row + 2, 0, "个人本金：", zhgrbj_);
    pair(grid, row + 2, 1, "个人支取额：", grbje_);
    pair(grid, row + 3, 0, "滚本利息：", zhgblx_);
    pair(grid, row + 3, 1, "利息支取额：", lxbje_);
    pair(grid, row + 4, 0, "账户余额：", zhye_);
    pair(grid, row + 4, 1, "支取状态：", jczt_);
    for (QLineEdit* e : {ywxh_, zzrq_, zqrq_, place_->community_edit(), zhbh_, yhzh_}) e->setMinimumWidth(200);

    ui::Prompter& p = session_.prompter;
    // Wraps a handler so that it runs inside ui::run_command with the session's prompter; every
    // connection below uses it except the account's found signal.
    auto command = [this, &p](auto f) { return [this, &p, f] { ui::run_command(p, [this, f] { f(); }); }; };
    connect(save_, &QPushButton::clicked, this, command([this] { save(); }));
    connect(cancel_, &QPushButton::clicked, this, command([this] { cancel(); }));
    // A type change first re-enables fields for the new type, then resolves the account without
    // any warning.
    connect(zhlx_, qOverload<int>(&QComboBox::currentIndexChanged), this, command([this] {
                apply_states();
                resolve(false);
            }));
    connect(zhzt_, qOverload<int>(&QComboBox::currentIndexChanged), this, command([this] { state_changed(); }));
    connect(zhlb_, qOverload<int>(&QComboBox::currentIndexChanged), this, command([this] { resolve(false); }));
    connect(place_, &PlaceFields::building_chosen, this, command([this] {
                // For 到户 the account depends on the household, so resolving waits for
                // household_chosen.
                if (current_item(zhlx_) != kToHousehold) resolve(true);
            }));
    connect(place_, &PlaceFields::household_chosen, this, command([this] { resolve(true); }));
    // Puts the found account's figures into the current entry and shows them; this bypasses
    // resolve, so account_found_ is left unchanged.
    connect(account_, &AccountFields::found, this, [this](const AccountSeen& a, bool) {
        WithdrawalEntry e = entry();
        WithdrawalLineBook::show_account(e, a);
        fill(e);
    });
    int which = 0;
    for (QLineEdit* amount : {dwbje_, grbje_, lxbje_})
        ui::on_focus_leave(amount, cancel_, [this, &p, which = which++] {
            bool ok = true;
            ui::run_command(p, [&] { ok = amount_left(which); });
            return ok;
        });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

WithdrawalLineDialog::~WithdrawalLineDialog() = default;

void WithdrawalLineDialog::fill(const WithdrawalEntry& e) {
    // Blocking the lists stops the writes below from firing resolve or state_changed, which would
    // call fill again.
    const QSignalBlocker b1(zhlx_), b2(zhzt_), b3(zhlb_);
    ywxh_->setText(q(e.ywxh));
    zzrq_->setText(q(e.zzrq));
    select_item(zhlx_, e.zhlx);
    select_item(zhzt_, e.zhzt);
    // The categories depend on the state, so they are rebuilt from e.zhzt before e.zhlb is
    // selected; otherwise a category of another state could not be selected.
    zhlb_->clear();
    for (const auto& c : entry_categories(e.zhzt)) zhlb_->addItem(q(c));
    select_item(zhlb_, e.zhlb);
    zqrq_->setText(q(e.zqrq));
    zhbh_->setText(q(e.zhbh));
    yhzh_->setText(q(e.yhzh));
    dwbje_->setText(q(e.dwbje));
    grbje_->setText(q(e.grbje));
    lxbje_->setText(q(e.lxbje));
    zhdwbj_->setText(q(e.zhdwbj));
    zhgrbj_->setText(q(e.zhgrbj));
    zhgblx_->setText(q(e.zhgblx));
    zhye_->setText(q(e.zhye));
    jczt_->setText(q(e.jczt));
    zqlx_->setText("0");
}

WithdrawalEntry WithdrawalLineDialog::entry() const {
    WithdrawalEntry e;
    e.ywxh = text_of(ywxh_);
    e.zzrq = text_of(zzrq_);
    e.zhlx = current_item(zhlx_);
    e.zhzt = current_item(zhzt_);
    e.zhlb = current_item(zhlb_);
    e.zqrq = text_of(zqrq_);
    e.xqmc = place_->xqmc();
    e.zmc = place_->zmc();
    e.hmc = place_->hmc();
    e.zhbh = text_of(zhbh_);
    e.yhzh = text_of(yhzh_);
    e.dwbje = text_of(dwbje_);
    e.grbje = text_of(grbje_);
    e.lxbje = text_of(lxbje_);
    e.zhdwbj = text_of(zhdwbj_);
    e.zhgrbj = text_of(zhgrbj_);
    e.zhgblx = text_of(zhgblx_);
    e.zhye = text_of(zhye_);
    e.jczt = text_of(jczt_);
    return e;
}

// last_saved_ is 0 until the first save of the series; keep_going_ becomes false only in cancel().
void WithdrawalLineDialog::preset_create() {
    mode_ = Mode::Create;
    keep_going_ = true;
    last_saved_ = 0;
    fill(book_.proposal());
    // The book's proposal does not touch the place, so all three place fields are cleared
    // explicitly.
    place_->clear_community();
    place_->clear_building();
    place_->clear_household();
    apply_states();
    ywxh_->setFocus();
}

bool WithdrawalLineDialog::preset_modify(long long ywxh) {
    auto stored = book_.entry_of(ywxh);
    // When the book has no stored line, nothing is changed and the caller gets false.
    if (!stored) return false;
    mode_ = Mode::Modify;
    keep_going_ = true;
    last_saved_ = ywxh;
    fill(stored->entry);
    place_->show_numbers(stored->xqbh, stored->zbh, stored->hbh);
    apply_states();
    // Focus goes to the unit amount because in modify mode only the amounts are enabled.
    dwbje_->setFocus();
    return true;
}

// Create: everything but the household details; modify: only the amounts the type has.
void WithdrawalLineDialog::apply_states() {
    const bool create = mode_ == Mode::Create;
    const bool household = current_item(zhlx_) == kToHousehold;
    for (QWidget* w : std::initializer_list<QWidget*>{ywxh_, zzrq_, zhlx_, zhzt_, zhlb_, zqrq_, zhbh_, yhzh_, xzyhzh_})
        w->setEnabled(create);
    place_->set_household_asked(household);
    place_->set_enabled(create, create && household);
    // The unit amount is always editable; the personal and interest amounts only for 到户.
    dwbje_->setEnabled(true);
    grbje_->setEnabled(household);
    lxbje_->setEnabled(household);
    // A label follows its field, except that the label of a line edit stays enabled. For example,
    // in modify mode the type list's label greys out while the disabled ywxh edit keeps its label.
    for (auto& [label, field] : labels_) label->setEnabled(field->isEnabled() || qobject_cast<QLineEdit*>(field));
}

void WithdrawalLineDialog::state_changed() {
    {
        // Blocked so that refilling the categories does not resolve once per change; the single
        // resolve comes after the block ends.
        const QSignalBlocker block(zhlb_);
        zhlb_->clear();
        for (const auto& c : entry_categories(current_item(zhzt_))) zhlb_->addItem(q(c));
        // The first category of the new state is chosen, or none when the state has no categories.
        zhlb_->setCurrentIndex(zhlb_->count() > 0 ? 0 : -1);
    }
    resolve(false);
}

bool WithdrawalLineDialog::resolve(bool with_message) {
    WithdrawalEntry e = entry();
    const auto found = book_.resolve(e);
    // Recorded whether or not a message is asked for, so a silent resolve after a list change also
    // updates it.
    account_found_ = found.has_value();
    if (!found) {
        // Silent resolves (list changes) leave the fields as they were when nothing is found; only
        // the place choices warn.
        if (with_message) session_.prompter.warn("警告", msg::kNoWithdrawalAccount);
        return false;
    }
    if (with_message && found->not_due) session_.prompter.warn("警告信息", msg::kWithdrawalNotDue);
    // Copies the found account's figures into e before it is shown, so the read-only figures match
    // the account that was resolved.
    WithdrawalLineBook::show_account(e, found->account);
    fill(e);
    return true;
}

// Leaving an amount; skipped while the focus goes to another amount (and, by the focus rule, to 取消).
bool WithdrawalLineDialog::amount_left(int which) {
    QWidget* now = QApplication::focusWidget();
    if (now == dwbje_ || now == grbje_ || now == lxbje_) return true;
    WithdrawalEntry e = entry();
    // The unit amount has its own rule; personal and interest share other_left, which is told
    // whether the field is the interest amount (which == 2).
    const auto refused = which == 0 ? book_.unit_left(e) : book_.other_left(e, which == 2);
    // The book may have corrected the amounts, so they are shown before any refusal message.
    fill(e);
    if (!refused) return true;
    session_.prompter.inform(refused->caption, refused->message, refused->icon);
    QLineEdit* left = which == 0 ? dwbje_ : which == 1 ? grbje_ : lxbje_;
    QLineEdit* target = refused->field == LineRefusal::PersonalAmount   ? grbje_
                        : refused->field == LineRefusal::InterestAmount ? lxbje_
                                                                        : dwbje_;
    // A refusal on the field being left makes the leave fail. On any other field, focus is sent
    // there and the leave succeeds: for example, leaving the personal amount (1) with a refusal on
    // UnitAmount returns focus to dwbje_.
    if (target == left) return false;
    ui::return_focus(target);
    return true;
}

void WithdrawalLineDialog::save() {
    WithdrawalEntry e = entry();
    // Modify saves over the line preset_modify stored in last_saved_; create books a new line.
    const WithdrawalSave result = mode_ == Mode::Modify ? book_.modify_line(last_saved_, e) : book_.save_line(e);
    // Shown before the messages so that the fields hold whatever the book set, whether or not it
    // refused.
    fill(e);
    // Warnings are shown even when the save is also refused.
    for (const LineWarning& w : result.warnings) session_.prompter.warn(w.caption, w.message);
    if (result.refusal) return show_refusal(*result.refusal);
    if (mode_ == Mode::Modify) return accept();
    // Remembers the number of the line just saved, read from the entry the book returned.
    last_saved_ = std::stoll(e.ywxh);
    prepare_next();
}

// The next line of the series: type, state, category, withdrawal date and the community (and for
// 到户 the building) stay.
void WithdrawalLineDialog::prepare_next() {
    ywxh_->setText(QString::number(book_.next_ywxh()));
    zzrq_->setText(q(palvor::today_text()));
    // The building stays only for 到户, where a new household of the same building comes next.
    if (current_item(zhlx_) != kToHousehold) place_->clear_building();
    place_->clear_household();
    zhbh_->clear();
    yhzh_->clear();
    // The amounts and the balance are reset to "0", not left empty.
    for (QLineEdit* f : {dwbje_, grbje_, lxbje_, zhye_}) f->setText("0");
    jczt_->clear();
    ywxh_->setFocus();
}

void WithdrawalLineDialog::show_refusal(const LineRefusal& r) {
    using F = LineRefusal::Field;
    // Maps each refusal field to its widget so the shared LineDialog handler can deal with the
    // field the refusal names.
    LineDialog::show_refusal(r, {{F::Ywxh, ywxh_},
                                 {F::Zzrq, zzrq_},
                                 {F::Type, zhlx_},
                                 {F::State, zhzt_},
                                 {F::Category, zhlb_},
                                 {F::Skrq, zqrq_},
                                 {F::Community, place_->community_edit()},
                                 {F::Building, place_->building_edit()},
                                 {F::Household, place_->household_edit()},
                                 {F::UnitAmount, dwbje_},
                                 {F::PersonalAmount, grbje_},
                                 {F::InterestAmount, lxbje_},
                                 {F::AccountNumber, zhbh_},
                                 {F::BankAccount, yhzh_}});
}

void WithdrawalLineDialog::cancel() {
    // Marks the series or walk as ended before closing; reject() closes without changing this.
    keep_going_ = false;
    QDialog::reject();
}

// The close box and Esc close the dialog; only 取消 ends a series or a modify walk.
void WithdrawalLineDialog::reject() { QDialog::reject(); }

}  // namespace business
