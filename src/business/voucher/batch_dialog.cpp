/*
 * Provides the entry dialog for one batch of a voucher kind. It builds a single form, shows only
 * the rows the kind has, fills the fields from a BatchEntry, and reads them back into a BatchEntry
 * that BatchBook::add or BatchBook::modify checks and stores. The dialog shares a BatchEditState
 * with its window: mode picks add or modify, pzh is updated after each added batch, and go_on is
 * cleared by cancel. Call prepare_add before an add series, or prepare_walk once and then
 * prepare_modify before each batch of a modify walk.
 */
#include "business/voucher/batch_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/format.h"
#include "business/voucher/batch_messages.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/entry_field.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {
namespace {

// Interprets the std::string as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }
// The most characters the remark keeps; the textChanged handler below cuts anything longer.
constexpr int kRemarkLength = 200;

}  // namespace

BatchDialog::BatchDialog(BatchBook& book, BatchEditState& state, QWidget* parent)
    : QDialog(parent), book_(book), state_(state) {
    const VoucherKind& kind = book.kind();
    setObjectName(q(kind.entry_name));
    setWindowTitle(q(kind.entry_title));
    // This pointer into the kind's string stays valid only as long as the kind itself.
    const char* table = kind.batch_table.c_str();
    number_ = ui::entry_field(this, "EditPZH", table, "pzh");
    date_ = ui::entry_field(this, "EditZZRQ", table, "zzrq");
    // The date can't be typed; it changes only through the date prompt that eventFilter opens on a
    // double click.
    date_->setReadOnly(true);
    date_->installEventFilter(this);
    method_ = new QComboBox(this);
    method_->setObjectName("ComboBoxJCFS");
    // A kind with no methods leaves this list empty, and its row is hidden below.
    for (const std::string& m : kind.methods) method_->addItem(q(m));
    ticket_ = ui::entry_field(this, "EditPH", table, "ph");
    planned_ = ui::entry_field(this, "EditJCZJE", table, "jczje");
    planned_->setMaxLength(20);
    // The destination, purpose and payee fields are bound to the ywcl_zqpzk1 table rather than the
    // kind's batch table.
    destination_ = ui::entry_field(this, "EditZQQX", "ywcl_zqpzk1", "zqqx");
    purpose_ = new QComboBox(this);
    purpose_->setObjectName("ComboBoxZQYT");
    payee_account_ = ui::entry_field(this, "EditSKZH", "ywcl_zqpzk1", "skzh");
    payee_bank_ = ui::entry_field(this, "EditSKYHJHH", "ywcl_zqpzk1", "skyhjhh");
    operator_ = ui::entry_field(this, "EditCZY", table, "czy");
    operation_date_ = ui::entry_field(this, "EditCZSJ", table, "czsj");
    operation_date_->setEnabled(false);
    remark_ = new QPlainTextEdit(this);
    remark_->setObjectName("RichEditBZ");
    remark_->setFixedHeight(72);
    connect(remark_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = remark_->toPlainText();
        // setPlainText fires textChanged again, but the text is then within the limit, so the
        // handler does not repeat.
        if (text.size() > kRemarkLength) remark_->setPlainText(text.left(kRemarkLength));
    });
    // The actual total and the line count are hidden and never read by entry(); prepare_modify
    // sets them and prepare_add clears them.
    actual_ = new QLineEdit(this);
    actual_->setObjectName("EditSJJZJE");
    actual_->hide();
    actual_count_ = new QLineEdit(this);
    actual_count_->setObjectName("EditSJJZBS");
    actual_count_->hide();
    // A user's change of method or purpose rewrites the destination; fill blocks these signals so
    // that loading a batch keeps its stored destination.
    connect(method_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { follow_method(true); });
    connect(purpose_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { follow_method(true); });

    auto* form = new QFormLayout;
    // A field the kind lacks is hidden but still exists, so entry() still reads whatever fill put
    // in it.
    auto row = [&](const QString& label, QWidget* field, bool shown) {
        if (shown) form->addRow(label, field);
        else field->hide();
    };
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    row(u("大流水号:"), number_, true);
    row(u("大流水日期:"), date_, true);
    row(q(kind.method_label), method_, !kind.methods.empty());
    row(u("票号:"), ticket_, kind.has_ticket);
    row(q(kind.planned_label), planned_, true);
    row(u("支取去向:"), destination_, kind.has_destination);
    row(u("支取用途："), purpose_, kind.has_purpose);
    row(u("收款单位帐号："), payee_account_, kind.has_payee);
    row(u("收款银行及行号："), payee_bank_, kind.has_payee);
    row(u("操作员:"), operator_, true);
    row(u("操作时间:"), operation_date_, true);
    row(u("备注:"), remark_, true);
    // The remark is left out because it has a fixed height of its own.
    for (QWidget* w : std::initializer_list<QWidget*>{number_, date_, method_, ticket_, planned_, destination_, purpose_,
                                                      payee_account_, payee_bank_, operator_, operation_date_})
        w->setMinimumWidth(260);

    ui::Prompter& prompter = book.session().prompter;
    auto* save = ui::make_button(this, "ButtonSave", "保存");
    // With autoDefault off, Enter in a field does not press Save or Cancel.
    save->setAutoDefault(false);
    auto* cancel = ui::make_button(this, "ButtonCancel", "取消");
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this, &prompter] { ui::run_command(prompter, [this] { this->save(); }); });
    connect(cancel, &QPushButton::clicked, this,
            [this, &prompter] { ui::run_command(prompter, [this] { this->cancel(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Computed after the rows are chosen, so hidden rows take no space and the dialog can't be
    // resized.
    setFixedSize(sizeHint());
}

// Loads every field from e. findText returns -1 for a method or purpose not in its list, which
// leaves the combo blank, and entry() then reads that blank back as an empty string.
void BatchDialog::fill(const BatchEntry& e) {
    number_->setText(q(e.pzh));
    date_->setText(q(e.zzrq));
    {
        // The blockers keep these index changes from calling follow_method(true), which would
        // overwrite the destination set just below.
        const QSignalBlocker quiet(method_), quiet_purpose(purpose_);
        method_->setCurrentIndex(method_->findText(q(e.jcfs)));
        purpose_->setCurrentIndex(purpose_->findText(q(e.zqyt)));
    }
    ticket_->setText(q(e.ph));
    planned_->setText(q(e.jczje));
    destination_->setText(q(e.zqqx));
    payee_account_->setText(q(e.skzh));
    payee_bank_->setText(q(e.skyhjhh));
    operator_->setText(q(e.czy));
    operation_date_->setText(q(e.czsj));
    remark_->setPlainText(q(e.bz));
    // Sets which fields are enabled for the method shown, without touching the destination.
    follow_method(false);
}

// The purposes are read again before every showing: the code table may have changed.
void BatchDialog::fill_purposes() {
    // Kinds with no purposes function keep their purpose list as it is.
    if (!book_.kind().purposes) return;
    // Clearing the list would otherwise fire currentIndexChanged and rewrite the destination.
    const QSignalBlocker quiet(purpose_);
    purpose_->clear();
    for (const std::string& p : book_.kind().purposes(book_.session().db)) purpose_->addItem(q(p));
}

void BatchDialog::prepare_add() {
    // Purposes are loaded before fill so that findText can find the proposal's purpose.
    fill_purposes();
    fill(book_.proposal());
    // The number and date can be changed only when adding; prepare_modify locks them, so a modify
    // always saves under the pzh it loaded.
    number_->setEnabled(true);
    date_->setEnabled(true);
    actual_->clear();
    actual_count_->clear();
    number_->setFocus();
}

// Loads purposes once per walk; prepare_modify does not reload them, so each batch of the walk
// sees the list as it was when the walk began.
void BatchDialog::prepare_walk() { fill_purposes(); }

void BatchDialog::prepare_modify(const Batch& b) {
    fill(BatchBook::modify_proposal(b));
    number_->setEnabled(false);
    date_->setEnabled(false);
    // Shows the stored actual total and line count, which store_batch_totals keeps up to date.
    actual_->setText(q(palvor::format_general(b.sjjczje)));
    actual_count_->setText(QString::number(b.jzbs));
    method_->setFocus();
}

BatchEntry BatchDialog::entry() const {
    BatchEntry e;
    e.pzh = number_->text().toStdString();
    e.zzrq = date_->text().toStdString();
    // Index -1 means nothing is chosen, which is stored as an empty string.
    e.jcfs = method_->currentIndex() < 0 ? std::string() : method_->currentText().toStdString();
    e.ph = ticket_->text().toStdString();
    e.jczje = planned_->text().toStdString();
    e.czy = operator_->text().toStdString();
    e.czsj = operation_date_->text().toStdString();
    e.bz = remark_->toPlainText().toStdString();
    e.zqqx = destination_->text().toStdString();
    e.zqyt = purpose_->currentIndex() < 0 ? std::string() : purpose_->currentText().toStdString();
    e.skzh = payee_account_->text().toStdString();
    e.skyhjhh = payee_bank_->text().toStdString();
    return e;
}

// The enabled fields follow the method shown; a change of method or purpose also writes the
// destination the method calls for.
void BatchDialog::follow_method(bool set_destination) {
    // Without a method rule, the fields keep the enabled state they were given at construction.
    if (!book_.kind().method_rule) return;
    const MethodRule rule = book_.kind().method_rule(method_->currentText().toStdString());
    ticket_->setEnabled(rule.ticket);
    destination_->setEnabled(rule.destination);
    purpose_->setEnabled(rule.purpose);
    // The destination is written only on a user's change and only when the rule names a text; fill
    // passes false.
    if (set_destination && rule.destination_text) destination_->setText(q(*rule.destination_text));
}

void BatchDialog::choose_date() {
    std::string date = date_->text().toStdString();
    // input_date edits the string in place, and the field changes only when it returns true.
    if (book_.session().prompter.input_date(date)) date_->setText(q(date));
}

bool BatchDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only double clicks on an enabled date field are taken; returning true consumes the event.
    // prepare_modify disables the field, which turns the prompt off there.
    if (watched == date_ && event->type() == QEvent::MouseButtonDblClick && date_->isEnabled()) {
        ui::run_command(book_.session().prompter, [this] { choose_date(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void BatchDialog::save() {
    BatchEntry e = entry();
    // In mode 2, state_.pzh is the batch the walk loaded; any other mode is handled as a modify.
    std::optional<BatchRefusal> refused = state_.mode == 1 ? book_.add(e) : book_.modify(state_.pzh, e);
    if (!refused) {
        if (state_.mode == 1) {
            // Records the saved number so the window can select the last batch of the series when
            // the dialog closes.
            state_.pzh = std::stoll(e.pzh);
            // Ready for the next batch of the series; purpose and payee stay.
            prepare_add();
            // Restoring the purpose is done under a blocker, so the destination from the new
            // proposal is not rewritten by the method rule.
            const QSignalBlocker quiet(purpose_);
            purpose_->setCurrentIndex(purpose_->findText(q(e.zqyt)));
            payee_account_->setText(q(e.skzh));
            payee_bank_->setText(q(e.skyhjhh));
        } else {
            // Ends this batch's exec; go_on stays 2, so the walk moves on to its next batch.
            accept();
        }
        return;
    }
    book_.session().prompter.warn(ui::caption::kWarning, refused->message);
    // refused->field indexes this array in this order, from 0 for the number to 8 for the purpose.
    QWidget* fields[] = {number_, date_, method_, ticket_, planned_, operator_, operation_date_, destination_, purpose_};
    fields[refused->field]->setFocus();
}

void BatchDialog::cancel() {
    // A go_on of 0 tells the window's walk to stop after this batch.
    state_.go_on = 0;
    reject();
}

}  // namespace business
