/*
 * Provides the add/modify dialog for one building of a community. The fields are read as text into
 * BuildingFields and handed to BuildingRegistry, which checks and stores them or returns a refusal
 * naming the field to refocus. Leaving any amount field recomputes all three, and entering the
 * total from inside the dialog runs a separate total proposal. state_ is shared with the caller:
 * mode 1 adds; any other mode modifies the building state_.zbh. After an add the dialog stays open
 * for the next number; cancelling sets go_on to 0.
 */
#include "registry/building_edit_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/format.h"
#include "registry/building_registry.h"
#include "registry/community_registry.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/entry_field.h"
#include "ui/focus_leave.h"
#include "ui/prompter.h"

namespace registry {

namespace {

constexpr const char* kTable = "jbxx_zxxk";

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

BuildingEditDialog::BuildingEditDialog(BuildingRegistry& registry, ui::Prompter& prompter, BuildingEditState& state,
                                       QWidget* parent)
    : QDialog(parent), registry_(registry), prompter_(prompter), state_(state) {
    setObjectName("TfrmZXXLR_ZJXG");
    setWindowTitle(QString::fromUtf8("增加修改幢信息窗口"));
    number_ = ui::entry_field(this, "EditZBH", kTable, "zbh");
    name_ = ui::entry_field(this, "EditZMC", kTable, "zmc");
    // Two fixed types; index 0 (高层) is the default when adding.
    type_ = new QComboBox(this);
    type_->setObjectName("ComboBoxZLX");
    type_->addItems({QString::fromUtf8("高层"), QString::fromUtf8("多层")});
    storeys_ = ui::entry_field(this, "EditZCS", kTable, "zcs");
    area_ = ui::entry_field(this, "EditSLZMJ", kTable, "slzmj");
    price_ = ui::entry_field(this, "EditSLDJ", kTable, "sldj");
    total_ = ui::entry_field(this, "EditSLZJE", kTable, "slzje");
    name_->setMinimumWidth(300);

    auto* form = new QFormLayout;
    form->addRow(ui::field_label(kTable, "zbh"), number_);
    form->addRow(ui::field_label(kTable, "zmc"), name_);
    form->addRow(ui::field_label(kTable, "zlx"), type_);
    form->addRow(ui::field_label(kTable, "zcs"), storeys_);
    form->addRow(ui::field_label(kTable, "slzmj"), area_);
    form->addRow(ui::field_label(kTable, "sldj"), price_);
    form->addRow(ui::field_label(kTable, "slzje"), total_);

    auto* save = ui::make_button(this, "ButtonSave", "保存");
    // Not auto-default, so Return in a field does not press Save or Cancel.
    save->setAutoDefault(false);
    cancel_ = ui::make_button(this, "ButtonCancel", "取消");
    cancel_->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] { ui::run_command(prompter_, [this] { this->save(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { ui::run_command(prompter_, [this] { this->cancel(); }); });
    // Leaving an amount rewrites all three; a text that is no number is reported and the focus
    // goes back. Connected before the total's entry, so a proposal sees the rewritten amounts.
    for (QLineEdit* amount : {area_, price_, total_})
        ui::on_focus_leave(amount, cancel_, [this] { return ui::run_command(prompter_, [this] { amounts_left(); }); });
    // Only a move inside this window enters the total: coming back from a message box does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A null old widget or one in another window is skipped, so focus returning from a message
        // box does not rerun the proposal.
        if (now == total_ && total_->hasFocus() && old && old->window() == this)
            ui::run_command(prompter_, [this] { total_entered(); });
    });
    setTabOrder(number_, name_);
    setTabOrder(name_, type_);
    setTabOrder(type_, storeys_);
    setTabOrder(storeys_, area_);
    setTabOrder(area_, price_);
    setTabOrder(price_, total_);
    setTabOrder(total_, save);
    setTabOrder(save, cancel_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

void BuildingEditDialog::prepare_add(long long proposal) {
    // The number is editable only when adding, and starts at the proposal passed in.
    number_->setEnabled(true);
    number_->setText(QString::number(proposal));
    for (QLineEdit* e : {name_, storeys_, area_, price_, total_}) e->clear();
    type_->setCurrentIndex(0);  // 高层
    number_->setFocus();
}

void BuildingEditDialog::prepare_modify(const Building& b) {
    // On modify the number is shown but locked; the building is addressed by state_.zbh.
    number_->setEnabled(false);
    number_->setText(QString::number(b.zbh));
    name_->setText(q(b.zmc));
    // findText gives -1 for a type outside the two items, leaving the combo empty; save then
    // passes "".
    type_->setCurrentIndex(type_->findText(q(b.zlx)));  // none for a code of the centre's
    storeys_->setText(QString::number(b.zcs));
    area_->setText(q(palvor::format_general(b.slzmj)));
    price_->setText(q(palvor::format_general(b.sldj)));
    total_->setText(q(palvor::format_general(b.slzje)));
    name_->setFocus();
}

void BuildingEditDialog::amounts_left() {
    std::string area = s(area_), price = s(price_), total = s(total_);
    // The registry rewrites the three texts in place, and the dialog writes back whatever they
    // became.
    registry::amounts_left(area, price, total);
    area_->setText(q(area));
    price_->setText(q(price));
    total_->setText(q(total));
}

void BuildingEditDialog::total_entered() {
    std::string area = s(area_), price = s(price_), total = s(total_);
    registry::total_entered(area, price, total);
    area_->setText(q(area));
    price_->setText(q(price));
    total_->setText(q(total));
}

void BuildingEditDialog::save() {
    // No selected type is sent as an empty zlx.
    BuildingFields f{s(number_), s(name_), type_->currentIndex() < 0 ? "" : type_->currentText().toStdString(),
                     s(storeys_), s(area_), s(price_), s(total_)};
    std::optional<BuildingRefusal> refused;
    // Whatever the outcome, the fields show what the checks made of them (trimmed, "0").
    auto show = [&] {
        name_->setText(q(f.zmc));
        storeys_->setText(q(f.zcs));
        area_->setText(q(f.slzmj));
        price_->setText(q(f.sldj));
        total_->setText(q(f.slzje));
    };
    // Mode 1 is adding; every other mode goes to modify.
    if (state_.mode == 1) {
        refused = registry_.add(state_.xqbh, f);
        show();
        if (!refused) {
            // Ready for the next building of the series.
            state_.zbh = *parse_integer(f.zbh);
            prepare_add(registry_.next_number());
            return;
        }
    } else {
        // The old name is passed along with the keys; its use is decided by the registry.
        refused = registry_.modify(state_.zbh, state_.xqbh, state_.old_zmc, f);
        show();
        if (!refused) {
            accept();
            return;
        }
    }
    prompter_.warn(ui::caption::kWarning, refused->message);
    // refused->field indexes this array: 0 number, 1 name, 2 storeys, 3 area, 4 price, 5 total;
    // the type combo has no entry.
    QLineEdit* focus[] = {number_, name_, storeys_, area_, price_, total_};
    ui::return_focus(focus[refused->field]);
}

void BuildingEditDialog::cancel() {
    // go_on is cleared before the dialog is rejected, so the caller sees it as soon as the dialog
    // returns.
    state_.go_on = 0;
    reject();
}

}  // namespace registry
