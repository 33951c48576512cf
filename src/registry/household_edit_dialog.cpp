/*
 * Builds and drives the household add/modify dialog. The constructor lays out the entry fields,
 * two combo boxes and three buttons, and routes every action through run_command so that a thrown
 * error is shown by the prompter while the window stays open. The caller runs prepare_add or
 * prepare_modify before showing the dialog. save then passes the fields to the registry according
 * to state_.mode and accepts (modify), refuses with focus on the faulty field, or resets for the
 * next household (add). The four amounts are reformatted when focus leaves any of them, and the
 * total is proposed when focus enters it.
 */
#include "registry/household_edit_dialog.h"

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
#include "registry/community_registry.h"
#include "registry/household_flows.h"
#include "registry/household_registry.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/entry_field.h"
#include "ui/focus_leave.h"
#include "ui/prompter.h"

namespace registry {

namespace {

constexpr const char* kTable = "jbxx_hxxk";
// Object name and column of each amount field, in the order of amount_ and of the amounts array:
// area, cost price, price, total.
constexpr const char* kAmountNames[4][2] = {{"EditJZMJ", "jzmj"}, {"EditFGCBJ", "fgcbj"}, {"EditDJ", "dj"}, {"EditZJ", "zj"}};

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QLineEdit* e) { return e->text().toStdString(); }

// findText gives -1 for a text the box lacks, and index -1 clears the selection.
void select_text(QComboBox* box, const std::string& text) { box->setCurrentIndex(box->findText(q(text))); }

}  // namespace

HouseholdEditDialog::HouseholdEditDialog(HouseholdRegistry& registry, ui::Prompter& prompter,
                                         HouseholdEditState& state, QWidget* parent)
    : QDialog(parent), registry_(registry), prompter_(prompter), state_(state) {
    setObjectName("TfrmHXXLR_ZJXG");
    setWindowTitle(QString::fromUtf8("增加修改户信息窗口"));
    hbh_ = ui::entry_field(this, "EditHBH", kTable, "hbh");
    dyh_ = ui::entry_field(this, "EditDYH", kTable, "dyh");
    cg_ = ui::entry_field(this, "EditCG", kTable, "cg");
    fh_ = ui::entry_field(this, "EditFH", kTable, "fh");
    fhxm_ = ui::entry_field(this, "EditFHXM", kTable, "fhxm");
    auto* compose = ui::make_button(this, "Button1", "组合分户名称");
    // autoDefault is off on every button so that Enter in a field does not press one.
    compose->setAutoDefault(false);
    fwlx_ = new QComboBox(this);
    fwlx_->setObjectName("ComboBoxFWLX");
    for (const std::string& name : registry_.house_types()) fwlx_->addItem(q(name));
    hzxm_ = ui::entry_field(this, "EditHZXM", kTable, "hzxm");
    hzzjlx_ = new QComboBox(this);
    hzzjlx_->setObjectName("ComboBoxHZZJLX");
    hzzjlx_->setMinimumContentsLength(12);
    hzzjh_ = ui::entry_field(this, "EditHZZJH", kTable, "hzzjh");
    for (int i = 0; i < 4; ++i) {
        amount_[i] = ui::entry_field(this, kAmountNames[i][0], kTable, kAmountNames[i][1]);
        amount_[i]->setAlignment(Qt::AlignRight);
    }
    fhxm_->setMinimumWidth(200);
    hzzjh_->setMinimumWidth(200);

    auto* save = ui::make_button(this, "ButtonSave", "保存");
    save->setAutoDefault(false);
    cancel_ = ui::make_button(this, "ButtonCancel", "取消");
    cancel_->setAutoDefault(false);
    // A failure while saving (a locked database, a pasted non-number) is shown; the window stays.
    connect(save, &QPushButton::clicked, this, [this] { ui::run_command(prompter_, [this] { this->save(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { ui::run_command(prompter_, [this] { cancel(); }); });
    connect(compose, &QPushButton::clicked, this, [this] { ui::run_command(prompter_, [this] { compose_name(); }); });
    for (QLineEdit* a : amount_)
        ui::on_focus_leave(a, cancel_, [this] { return ui::run_command(prompter_, [this] { amounts_left(); }); });
    // The total field is watched for FocusIn; eventFilter proposes area × price when focus enters
    // it.
    amount_[3]->installEventFilter(this);

    auto* grid = new QGridLayout;
    auto label = [this](const char* column) { return new QLabel(ui::field_label(kTable, column), this); };
    auto pair = [&](int row, int col, QLabel* l, QWidget* w) {
        grid->addWidget(l, row, col * 2, Qt::AlignRight);
        grid->addWidget(w, row, col * 2 + 1);
    };
    pair(0, 0, label("hbh"), hbh_);
    pair(1, 0, label("dyh"), dyh_);
    pair(1, 1, label("cg"), cg_);
    pair(2, 0, new QLabel(QString::fromUtf8("房号："), this), fh_);
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(fhxm_, 1);
    name_row->addWidget(compose);
    grid->addWidget(label("fhxm"), 3, 0, Qt::AlignRight);
    grid->addLayout(name_row, 3, 1, 1, 3);
    pair(4, 0, label("fwlx"), fwlx_);
    pair(4, 1, label("hzxm"), hzxm_);
    pair(5, 0, label("hzzjlx"), hzzjlx_);
    pair(5, 1, label("hzzjh"), hzzjh_);
    pair(6, 0, label("jzmj"), amount_[0]);
    pair(6, 1, label("fgcbj"), amount_[1]);
    pair(7, 0, label("dj"), amount_[2]);
    pair(7, 1, label("zj"), amount_[3]);
    QWidget* order[] = {hbh_, dyh_, cg_, fh_, fhxm_, compose, fwlx_, hzxm_, hzzjlx_, hzzjh_,
                        amount_[0], amount_[1], amount_[2], amount_[3], save, cancel_};
    // Each widget is chained to the next, so Tab walks the array from the number to 取消.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Fixing the size to the layout's hint keeps the dialog at its natural size.
    setFixedSize(sizeHint());
}

void HouseholdEditDialog::reload_document_types() {
    // The blocker stops the clear and the refill from emitting a change signal for every item.
    QSignalBlocker quiet(hzzjlx_);
    hzzjlx_->clear();
    for (const std::string& name : registry_.document_types()) hzzjlx_->addItem(q(name));
}

void HouseholdEditDialog::clear_fields() {
    for (QLineEdit* e : {dyh_, cg_, fh_, fhxm_, hzxm_, hzzjh_}) e->clear();
    for (QLineEdit* a : amount_) a->clear();
    // An empty code table leaves no selection (-1) rather than pointing at an item that is not
    // there.
    fwlx_->setCurrentIndex(fwlx_->count() > 0 ? 0 : -1);
    hzzjlx_->setCurrentIndex(hzzjlx_->count() > 0 ? 0 : -1);
}

void HouseholdEditDialog::prepare_add(long long proposal) {
    reload_document_types();
    // In add mode the number can be edited and is prefilled with the proposal. In modify mode it
    // is locked, because save modifies state_.hbh, not this text.
    hbh_->setEnabled(true);
    hbh_->setText(QString::number(proposal));
    clear_fields();
    hbh_->setFocus();
}

void HouseholdEditDialog::prepare_modify(const Household& h) {
    reload_document_types();
    hbh_->setEnabled(false);
    hbh_->setText(QString::number(h.hbh));
    fhxm_->setText(q(h.fhxm));
    dyh_->setText(q(h.dyh));
    cg_->setText(q(h.cg));
    fh_->setText(q(h.fh));
    hzxm_->setText(q(h.hzxm));
    hzzjh_->setText(q(h.hzzjh));
    // A type no longer in its code table shows no entry.
    select_text(fwlx_, h.fwlx);
    select_text(hzzjlx_, h.hzzjlx);
    // Stored amounts are shown in format_general; they take the "0.00" form only once an amount
    // field is left or the record is saved.
    show_amounts({palvor::format_general(h.jzmj), palvor::format_general(h.fgcbj), palvor::format_general(h.dj),
                  palvor::format_general(h.zj)});
    fhxm_->setFocus();
}

std::array<std::string, 4> HouseholdEditDialog::amounts() const {
    return {s(amount_[0]), s(amount_[1]), s(amount_[2]), s(amount_[3])};
}

void HouseholdEditDialog::show_amounts(const std::array<std::string, 4>& a) {
    for (int i = 0; i < 4; ++i) amount_[i]->setText(q(a[i]));
}

void HouseholdEditDialog::amounts_left() {
    auto a = amounts();
    normalise_amounts(a);
    show_amounts(a);
}

void HouseholdEditDialog::total_entered() {
    auto a = amounts();
    propose_total(a);
    show_amounts(a);
}

bool HouseholdEditDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only FocusIn on the total field triggers the proposal. The event is still passed to the base
    // class, whose answer is returned, so the focus change goes ahead.
    if (watched == amount_[3] && event->type() == QEvent::FocusIn)
        ui::run_command(prompter_, [this] { total_entered(); });
    return QDialog::eventFilter(watched, event);
}

void HouseholdEditDialog::compose_name() { fhxm_->setText(q(compose_household_name(s(dyh_), s(cg_), s(fh_)))); }

// Maps a refusal's field to its widget; any value not listed falls back to the name field.
QWidget* HouseholdEditDialog::field_of(int refusal_field) const {
    switch (refusal_field) {
        case HouseholdRefusal::Number: return hbh_;
        case HouseholdRefusal::HouseType: return fwlx_;
        case HouseholdRefusal::Area: return amount_[0];
        case HouseholdRefusal::CostPrice: return amount_[1];
        case HouseholdRefusal::Price: return amount_[2];
        case HouseholdRefusal::Total: return amount_[3];
        default: return fhxm_;
    }
}

void HouseholdEditDialog::save() {
    HouseholdEntry e{s(hbh_), s(fhxm_), s(dyh_), s(cg_), s(fh_), fwlx_->currentText().toStdString(), s(hzxm_),
                     hzzjlx_->currentText().toStdString(), s(hzzjh_), amounts()};
    // Mode 1 adds into the building held in state_.xqbh and state_.zbh. Any other mode modifies
    // state_.hbh, with old_fhxm so that an unchanged name can be told apart.
    std::optional<HouseholdRefusal> refused =
        state_.mode == 1 ? registry_.add(e, state_.xqbh, state_.zbh) : registry_.modify(state_.hbh, state_.old_fhxm, e);
    // The window shows what the checks made of the fields: the trimmed name, empty amounts "0".
    fhxm_->setText(q(e.fhxm));
    show_amounts(e.amounts);
    // On a refusal the dialog stays open with the adjusted fields and puts focus on the field that
    // was refused.
    if (refused) {
        prompter_.warn(ui::caption::kWarning, refused->message);
        ui::return_focus(field_of(refused->field));
        return;
    }
    // A modification ends the dialog. An addition keeps it open for the next household.
    if (state_.mode == 2) return accept();
    // Ready for the next household of the series.
    state_.hbh = *parse_integer(e.hbh);
    // state_.hbh now names the household just added. The fields are cleared and the next number is
    // proposed.
    prepare_add(registry_.next_number());
}

void HouseholdEditDialog::cancel() {
    // go_on at 0 is how the list window learns that 取消 ended the series or walk.
    state_.go_on = 0;
    reject();
}

}  // namespace registry
