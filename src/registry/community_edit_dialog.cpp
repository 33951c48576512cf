/*
 * Add-or-modify dialog for one community that works on a shared CommunityEditState. A caller fills
 * the fields with prepare_add or prepare_modify; save branches on state_.mode, asks
 * CommunityRegistry to add or modify, and on a Refusal warns and focuses the field it names. A
 * successful add keeps the dialog open with the next free number so a series can be entered; a
 * successful modify closes with accept, and cancel clears state_.go_on and rejects.
 */
#include "registry/community_edit_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "registry/community_registry.h"
#include "registry/messages.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/command_runner.h"
#include "ui/entry_field.h"
#include "ui/prompter.h"
#include "ui/captions.h"

namespace registry {

CommunityEditDialog::CommunityEditDialog(CommunityRegistry& registry, ui::Prompter& prompter, CommunityEditState& state,
                                         QWidget* parent)
    : QDialog(parent), registry_(registry), prompter_(prompter), state_(state) {
    setObjectName("TfrmXQXXLR_ZJXG");
    setWindowTitle(QString::fromUtf8("增加修改小区信息窗口"));
    number_ = ui::entry_field(this, "EditXQBH", "jbxx_xqxxk", "xqbh");
    name_ = ui::entry_field(this, "EditXQMC", "jbxx_xqxxk", "xqmc");
    address_ = ui::entry_field(this, "EditXQDD", "jbxx_xqxxk", "xqdz");
    name_->setMinimumWidth(360);

    auto* form = new QFormLayout;
    form->addRow(ui::field_label("jbxx_xqxxk", "xqbh"), number_);
    form->addRow(ui::field_label("jbxx_xqxxk", "xqmc"), name_);
    form->addRow(ui::field_label("jbxx_xqxxk", "xqdz"), address_);

    auto* save = ui::make_button(this, "ButtonSave", "保存");
    // Neither button becomes the dialog's default, so Enter in a field does not press Save or
    // Cancel.
    save->setAutoDefault(false);
    auto* cancel = ui::make_button(this, "ButtonCancel", "取消");
    cancel->setAutoDefault(false);
    // A failure while saving (a locked database) is shown; the window stays open with its fields.
    connect(save, &QPushButton::clicked, this, [this] { ui::run_command(prompter_, [this] { this->save(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { ui::run_command(prompter_, [this] { this->cancel(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The dialog is fixed at its size hint and cannot be resized.
    setFixedSize(sizeHint());
}

// The proposed number stays editable and the other fields are emptied.
void CommunityEditDialog::prepare_add(long long proposal) {
    number_->setEnabled(true);
    number_->setText(QString::number(proposal));
    name_->clear();
    address_->clear();
    number_->setFocus();
}

void CommunityEditDialog::prepare_modify(long long xqbh, const std::string& name, const std::string& address) {
    // The number is the key of the row being changed, so it cannot be edited in modify mode.
    number_->setEnabled(false);
    number_->setText(QString::number(xqbh));
    name_->setText(QString::fromStdString(name));
    address_->setText(QString::fromStdString(address));
    name_->setFocus();
}

void CommunityEditDialog::save() {
    std::string name = name_->text().toStdString();
    std::string address = address_->text().toStdString();
    std::optional<Refusal> refused;
    if (state_.mode == 1) {
        std::string number = number_->text().toStdString();
        refused = registry_.add(number, name, address);
        // add trims the name in place; writing it back shows the trimmed name even when the add is
        // refused.
        name_->setText(QString::fromStdString(name));
        if (!refused) {
            // Ready for the next community of the series.
            state_.xqbh = *parse_integer(number);
            prepare_add(registry_.next_number());
            return;
        }
    } else {
        // Passing the old name lets modify skip the taken-name check when the name is unchanged.
        refused = registry_.modify(state_.xqbh, state_.old_xqmc, name, address);
        name_->setText(QString::fromStdString(name));
        if (!refused) {
            accept();
            return;
        }
    }
    // The focus goes to the number field for a Number refusal and to the name field otherwise.
    prompter_.warn(ui::caption::kWarning, refused->message);
    (refused->field == Refusal::Number ? number_ : name_)->setFocus();
}

void CommunityEditDialog::cancel() {
    // go_on is cleared only here, before the dialog rejects.
    state_.go_on = 0;
    reject();
}

}  // namespace registry
