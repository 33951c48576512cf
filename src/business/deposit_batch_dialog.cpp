/*
 * Edit dialog for one deposit batch header, working on a BatchBook and a BatchEditState shared
 * with its caller, whose mode 1 means add and any other value means modify. prepare_add and
 * prepare_modify fill the fields from the book's proposals, and a modify locks the number and
 * date. save gathers entry() and hands it to the book. A refusal warns and focuses the field it
 * names. A successful add keeps the dialog open for the next batch, while a successful modify
 * accepts it. cancel clears go_on and rejects. The ticket field is enabled only while the chosen
 * method is not one of the kind's transfer methods.
 */
#include "business/deposit_batch_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/format.h"
#include "business/batch_messages.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/entry_field.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// Remark length cap in characters; QPlainTextEdit has no maximum length of its own, so the
// textChanged handler trims to it.
constexpr int kRemarkLength = 200;

}  // namespace

DepositBatchDialog::DepositBatchDialog(BatchBook& book, BatchEditState& state, QWidget* parent)
    : QDialog(parent), book_(book), state_(state) {
    setObjectName("TfrmJCYWBL_ZJXG");
    setWindowTitle(QString::fromUtf8(msg::kDepositEntryTitle));
    const char* table = book.kind().batch_table.c_str();
    number_ = ui::entry_field(this, "EditPZH", table, "pzh");
    date_ = ui::entry_field(this, "EditZZRQ", table, "zzrq");
    date_->setReadOnly(true);
    // The date can't be typed; the event filter opens the date prompt on a double click instead.
    date_->installEventFilter(this);
    method_ = new QComboBox(this);
    method_->setObjectName("ComboBoxJCFS");
    for (const std::string& m : book.kind().methods) method_->addItem(q(m));
    ticket_ = ui::entry_field(this, "EditPH", table, "ph");
    planned_ = ui::entry_field(this, "EditJCZJE", table, "jczje");
    planned_->setMaxLength(20);
    operator_ = ui::entry_field(this, "EditCZY", table, "czy");
    operation_date_ = ui::entry_field(this, "EditCZSJ", table, "czsj");
    operation_date_->setEnabled(false);
    remark_ = new QPlainTextEdit(this);
    remark_->setObjectName("RichEditBZ");
    remark_->setFixedHeight(72);
    connect(remark_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = remark_->toPlainText();
        // Trimming calls setPlainText, which fires textChanged again, but the second pass finds
        // the text at the limit and stops.
        if (text.size() > kRemarkLength) remark_->setPlainText(text.left(kRemarkLength));
    });
    // These two fields are hidden and never added to the form: prepare_modify fills them with the
    // batch's recorded actual amount and line count, and prepare_add clears them.
    actual_ = new QLineEdit(this);
    actual_->setObjectName("EditSJJZJE");
    actual_->hide();
    actual_count_ = new QLineEdit(this);
    actual_count_->setObjectName("EditSJJZBS");
    actual_count_->hide();
    // qOverload picks the int form of currentIndexChanged; every method change re-decides whether
    // a ticket number applies.
    connect(method_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { follow_method(); });

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("大流水号:"), number_);
    form->addRow(QString::fromUtf8("大流水日期:"), date_);
    form->addRow(QString::fromUtf8("缴存方式:"), method_);
    form->addRow(QString::fromUtf8("票号:"), ticket_);
    form->addRow(QString::fromUtf8("计划缴存总金额:"), planned_);
    form->addRow(QString::fromUtf8("操作员:"), operator_);
    form->addRow(QString::fromUtf8("操作时间:"), operation_date_);
    form->addRow(QString::fromUtf8("备注:"), remark_);
    for (QWidget* w : std::initializer_list<QWidget*>{number_, date_, method_, ticket_, planned_, operator_,
                                                      operation_date_})
        w->setMinimumWidth(260);

    ui::Prompter& prompter = book.session().prompter;
    auto* save = ui::make_button(this, "ButtonSave", "保存");
    // Without auto-default, pressing Enter in a field does not fire Save or Cancel.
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
    // The size is fixed to the laid-out hint, so the dialog can't be resized.
    setFixedSize(sizeHint());
}

void DepositBatchDialog::fill(const BatchEntry& e) {
    number_->setText(q(e.pzh));
    date_->setText(q(e.zzrq));
    // findText gives -1 for a method not in the list, leaving no selection; entry() then reports
    // an empty method.
    method_->setCurrentIndex(method_->findText(q(e.jcfs)));
    ticket_->setText(q(e.ph));
    planned_->setText(q(e.jczje));
    operator_->setText(q(e.czy));
    operation_date_->setText(q(e.czsj));
    remark_->setPlainText(q(e.bz));
    const auto& transfer = book_.kind().transfer_methods;
    // Same ticket rule as follow_method, applied here because filling may happen without an index
    // change.
    ticket_->setEnabled(std::find(transfer.begin(), transfer.end(), e.jcfs) == transfer.end());
}

void DepositBatchDialog::prepare_add() {
    fill(book_.proposal());
    number_->setEnabled(true);
    date_->setEnabled(true);
    actual_->clear();
    actual_count_->clear();
    number_->setFocus();
}

void DepositBatchDialog::prepare_modify(const Batch& b) {
    fill(BatchBook::modify_proposal(b));
    // Number and date identify an existing batch, so they stay locked while modifying.
    number_->setEnabled(false);
    date_->setEnabled(false);
    actual_->setText(q(palvor::format_general(b.sjjczje)));
    actual_count_->setText(QString::number(b.jzbs));
    method_->setFocus();
}

BatchEntry DepositBatchDialog::entry() const {
    // The braces follow BatchEntry's member order (pzh, zzrq, jcfs, ph, jczje, czy, czsj, bz), the
    // same order fill reads them; moving one field silently puts text in the wrong member.
    return {number_->text().toStdString(),  date_->text().toStdString(),
            method_->currentIndex() < 0 ? std::string() : method_->currentText().toStdString(),
            ticket_->text().toStdString(),  planned_->text().toStdString(),
            operator_->text().toStdString(), operation_date_->text().toStdString(),
            remark_->toPlainText().toStdString()};
}

void DepositBatchDialog::follow_method() {
    const auto& transfer = book_.kind().transfer_methods;
    ticket_->setEnabled(std::find(transfer.begin(), transfer.end(), method_->currentText().toStdString()) ==
                        transfer.end());
}

void DepositBatchDialog::choose_date() {
    std::string date = date_->text().toStdString();
    if (book_.session().prompter.input_date(date)) date_->setText(q(date));
}

bool DepositBatchDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only while the date is enabled, so a locked date in modify mode ignores double clicks;
    // returning true swallows the event.
    if (watched == date_ && event->type() == QEvent::MouseButtonDblClick && date_->isEnabled()) {
        ui::run_command(book_.session().prompter, [this] { choose_date(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DepositBatchDialog::save() {
    BatchEntry e = entry();
    // Mode 1 adds a new batch; any other mode modifies the batch whose number is in the shared
    // state.
    std::optional<BatchRefusal> refused = state_.mode == 1 ? book_.add(e) : book_.modify(state_.pzh, e);
    if (!refused) {
        if (state_.mode == 1) {
            // The new batch's number goes into the shared state so the caller can find the batch
            // last added.
            state_.pzh = std::stoll(e.pzh);
            prepare_add();  // ready for the next batch of the series
        } else {
            accept();
        }
        return;
    }
    book_.session().prompter.warn(ui::caption::kWarning, refused->message);
    // The refusal's field is an index into this array: 0 number, 1 date, 2 method, up to 6
    // operation date; the remark has no index.
    QWidget* fields[] = {number_, date_, method_, ticket_, planned_, operator_, operation_date_};
    fields[refused->field]->setFocus();
}

void DepositBatchDialog::cancel() {
    // Clearing go_on tells the caller to end the series of entries.
    state_.go_on = 0;
    reject();
}

}  // namespace business
