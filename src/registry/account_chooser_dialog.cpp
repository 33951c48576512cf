/*
 * Builds the account chooser on top of ChooserDialog: three name combo boxes and three radio
 * groups whose items come from account_filter, plus the record count in the bottom row. preset
 * fills the controls while presetting_ silences the change handlers, then lists once. After that,
 * every combo index change and every radio toggled on calls changed, which rebuilds the query from
 * current() inside the command runner. current turns the combo selections into text and the
 * checked radio item into its stored name, empty for the item meaning all.
 */
#include "registry/account_chooser_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

#include "registry/account_filter.h"
#include "registry/account_messages.h"
#include "registry/chooser_queries.h"
#include "ui/command_runner.h"
#include "ui/radio_box.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace registry {

namespace {

// The label and the combo go into the given row. Only the combo stretches.
QComboBox* name_list(QWidget* parent, QHBoxLayout* row, const char* name, const char* label) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(150);
    row->addWidget(new QLabel(QString::fromUtf8(label), parent));
    row->addWidget(combo, 1);
    return combo;
}

// The box's stretch equals its item count, so the five-item type group gets more room than the
// four-item state group.
QButtonGroup* radio_group(QWidget* parent, QBoxLayout* into, const char* name, const char* title,
                          const std::vector<std::string>& items, int columns) {
    const ui::RadioBox r = ui::radio_box(parent, name, QString::fromUtf8(title), items, 0, columns);
    into->addWidget(r.box, int(items.size()));
    return r.group;
}

using StoredName = std::optional<std::string> (*)(const std::string&);

// The radio item standing for a stored name (or a caption); the first, meaning all, for none.
int item_of(const std::vector<std::string>& items, StoredName stored, const std::string& value) {
    // Matches by stored name, so a caption or a stored name finds the same item: "三月定期" and
    // "三个月定期存款" both pick the item "三月定期". A value that maps to nothing, the empty one included,
    // gives item 0.
    const auto wanted = stored(value);
    for (int i = 0; i < int(items.size()); ++i)
        if (wanted && stored(items[std::size_t(i)]) == wanted) return i;
    return 0;
}

std::string stored_of(const std::vector<std::string>& items, StoredName stored, const QButtonGroup* group) {
    // Button ids are taken as positions in items. When nothing is checked, checkedId is -1, and
    // that or an out-of-range id gives "", the same as the item meaning all.
    const int i = group->checkedId();
    return i >= 0 && i < int(items.size()) ? stored(items[std::size_t(i)]).value_or("") : "";
}

// The items as given; a selected name missing from them is added so that it can show.
void fill(QComboBox* combo, const std::vector<std::string>& names, const std::string& selected) {
    // clear and the first addItem change the current index and so emit currentIndexChanged. preset
    // sets presetting_, so these signals do not list.
    combo->clear();
    for (const auto& n : names) combo->addItem(QString::fromStdString(n));
    const QString chosen = QString::fromStdString(selected);
    if (!selected.empty() && combo->findText(chosen, Qt::MatchExactly) < 0) combo->addItem(chosen);
    // An empty selection leaves index -1, which selected_text reads back as "".
    combo->setCurrentIndex(selected.empty() ? -1 : combo->findText(chosen, Qt::MatchExactly));
}

std::string selected_text(const QComboBox* combo) {
    // An index of -1 reads as empty even if the edit text is not.
    return combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
}

}  // namespace

AccountChooserDialog::AccountChooserDialog(ui::Session& session, QWidget* parent)
    : ChooserDialog(session, ChooserKind::Account, parent) {
    auto* names = new QHBoxLayout;
    communities_ = name_list(this, names, "ComboBoxXQMC", "选择小区名称：");
    buildings_ = name_list(this, names, "ComboBoxZMC", "选择幢名称：");
    households_ = name_list(this, names, "ComboBoxHMC", "选择户名称：");
    auto* choices = new QHBoxLayout;
    type_ = radio_group(this, choices, "rgZHLX", msg::kTypeLabel, account_type_items(), 5);
    state_ = radio_group(this, choices, "rgZHZT", msg::kStateLabel, account_state_items(), 4);
    top()->addLayout(names);
    top()->addLayout(choices);
    category_ = radio_group(this, top(), "rgZHLB", msg::kCategoryLabel, account_category_items(), 9);

    auto* count_label = new QLabel(QString::fromUtf8("总记录数："), this);
    bottom()->insertWidget(0, count_label);
    // The count field is inserted right after its label, ahead of what the bottom row already
    // holds.
    bottom()->insertWidget(1, list().count_field());
    list().count_field()->show();
    resize(width(), 620);  // the filters above still leave room for a screen of rows

    for (QComboBox* combo : {communities_, buildings_, households_})
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { changed(); });
    for (QButtonGroup* group : {type_, state_, category_})
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
            if (on) changed();
        });
}

void AccountChooserDialog::preset(const AccountPreset& p) {
    // Every fill and setChecked below emits a signal. While this flag is set, changed returns at
    // once, and the list is opened a single time at the end.
    presetting_ = true;
    fill(communities_, p.community_names, p.community);
    fill(buildings_, p.building_names, p.building);
    fill(households_, p.household_names, p.household);
    type_->button(item_of(account_type_items(), account_type_name, p.type))->setChecked(true);
    state_->button(item_of(account_state_items(), account_state_name, p.state))->setChecked(true);
    category_->button(item_of(account_category_items(), account_category_name, p.category))->setChecked(true);
    for (QComboBox* combo : {communities_, buildings_, households_}) combo->setEnabled(p.names_enabled);
    for (QButtonGroup* group : {type_, state_, category_})
        static_cast<QWidget*>(group->parent())->setEnabled(p.choices_enabled);
    presetting_ = false;
    // Lists from current() rather than from the preset, so what is listed matches what the
    // controls show. Example: a type matching no item shows and lists the item meaning all.
    open_list(account_chooser_query(current()));
}

AccountPreset AccountChooserDialog::current() const {
    // Only the six selections are set. The name lists and the enable flags keep their defaults.
    AccountPreset p;
    p.community = selected_text(communities_);
    p.building = selected_text(buildings_);
    p.household = selected_text(households_);
    p.type = stored_of(account_type_items(), account_type_name, type_);
    p.state = stored_of(account_state_items(), account_state_name, state_);
    p.category = stored_of(account_category_items(), account_category_name, category_);
    return p;
}

void AccountChooserDialog::changed() {
    if (presetting_) return;
    ui::run_command(session_.prompter, [this] { open_list(account_chooser_query(current())); });
}

}  // namespace registry
