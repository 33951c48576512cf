/*
 * Window listing households, filtered by a community choice and a building combo box. refresh()
 * turns both choices into filter_ and reopens the list, and the list_sql and list_params overrides
 * read that filter. The building list is refilled without signals, so every refill is followed by
 * an explicit refresh. Add and modify fill edit_state_, prepare the shared edit dialog and show it
 * through run_edit_. Adding, modifying and deleting are allowed only while one community and one
 * building are both chosen.
 */
#include "registry/household_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

#include "base/text_helpers.h"
#include "registry/community_choice.h"
#include "registry/community_registry.h"
#include "registry/household_flows.h"
#include "registry/household_import.h"
#include "registry/household_report.h"
#include "registry/messages.h"
#include "store/sqlite.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/entry_field.h"
#include "ui/grid_model.h"
#include "ui/key_filter.h"
#include "ui/prompter.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace registry {

// sort() converts the chosen index straight to HouseholdSort, so the order of these three captions
// is what ties each index to its sort.
HouseholdWindow::HouseholdWindow(ui::Session& session, QWidget* parent)
    : ui::ListWindow(session, "TfrmHXXLR", "户信息录入窗口", "hbh",
                     {household_sort_caption(HouseholdSort::ByNumber), household_sort_caption(HouseholdSort::BySequence),
                      household_sort_caption(HouseholdSort::ByName)},
                     parent),
      registry_(session.db, session.state) {
    edit_ = new HouseholdEditDialog(registry_, session.prompter, edit_state_, this);
    // The default runner shows the dialog modally; set_edit_runner replaces it.
    run_edit_ = [](HouseholdEditDialog& d) { d.exec(); };
    ui::GridModel& model = list().model();
    model.set_caption_tables({"jbxx_hxxk"});
    model.set_caption("fh", QString::fromUtf8("房号"));
    model.set_caption("zmc", QString::fromUtf8("所属幢"));
    model.set_caption("xqmc", QString::fromUtf8("所属小区"));
    // The internal numbers stay hidden, and the four amount columns are shown as money.
    model.set_hidden({"hxh", "zbh", "xqbh"});
    model.set_money({"jzmj", "fgcbj", "dj", "zj"});

    community_ = new CommunityChoice(session.db, this);
    add_top_row(building_row());
    add_top_row(community_);
    // A community change refills the buildings ordered by number, which resets the choice to
    // "all", and then lists again.
    connect(community_, &CommunityChoice::changed, this, [this] {
        run([this] {
            fill_buildings(false);
            refresh();
        });
    });
    add_row(receive_row());
    // fill_buildings blocks this combo's signals, so a refill never triggers this refresh a second
    // time.
    connect(buildings_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { run([this] { refresh(); }); });
    // The first fill orders buildings by name. The community list is filled first because
    // fill_buildings reads its number.
    run([this] {
        community_->fill();
        fill_buildings(true);
    });
    zbh_->setText(QString::number(kAllNumbers));
    // Changes stay off until refresh finds both a community and a building chosen.
    set_changes_allowed(false);
    start();  // lists every household: no community is chosen yet
    resize(1260, 600);
    // Widths are given by field name, and view_column maps each name to its place in the view,
    // where the hidden columns are left out.
    for (auto [column, width] : {std::pair{"hbh", 60}, {"fhxm", 100}, {"dyh", 56}, {"cg", 48}, {"fh", 56}, {"fwlx", 80},
                                 {"hzxm", 70}, {"hzzjlx", 90}, {"hzzjh", 150}, {"jzmj", 76}, {"fgcbj", 80},
                                 {"dj", 76}, {"zj", 90}, {"zmc", 80}, {"xqmc", 110}})
        list().grid()->setColumnWidth(model.view_column(column), width);
}

QWidget* HouseholdWindow::building_row() {
    auto* row = new QWidget(this);
    zbh_ = ui::entry_field(row, "EditZBH", "jbxx_zxxk", "zbh");
    zbh_->setMaximumWidth(90);
    // Only digit keys get through. The second callback, like editingFinished below, selects the
    // building that matches the typed number.
    ui::install_key_filter(
        zbh_, [](const std::string&, int key) { return palvor::is_digit_key(key); },
        [this] { run([this] { select_typed_building(); }); });
    connect(zbh_, &QLineEdit::editingFinished, this, [this] { run([this] { select_typed_building(); }); });
    buildings_ = new QComboBox(row);
    buildings_->setObjectName("ComboBoxZMC");
    buildings_->setMinimumContentsLength(20);
    buildings_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    building_count_ = new QLineEdit(row);
    building_count_->setObjectName("EditSXHS");
    // The count is for display only; fill_buildings sets it.
    building_count_->setReadOnly(true);
    building_count_->setEnabled(false);
    building_count_->setMaximumWidth(70);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8("当前幢编号："), row));
    layout->addWidget(zbh_);
    layout->addWidget(new QLabel(QString::fromUtf8("当前幢名称："), row));
    layout->addWidget(buildings_);
    layout->addSpacing(16);
    layout->addWidget(new QLabel(QString::fromUtf8("幢总数："), row));
    layout->addWidget(building_count_);
    layout->addStretch();
    return row;
}

QWidget* HouseholdWindow::receive_row() {
    auto* row = new QWidget(this);
    file_ = new QLineEdit(row);
    file_->setObjectName("EditXZWJ");
    file_->setReadOnly(true);
    auto* choose = button("ButtonXZWJ", "选择接收文件名称", [this] {
        // The file field changes only when a file was actually chosen.
        if (auto path = session_.prompter.choose_file(household_database_choice()))
            file_->setText(QString::fromStdString(*path));
    });
    // The choice lists stay as they are: what the reception adds shows in them on the next opening.
    auto* receive = button("ButtonJSWJ", "接收户信息", [this] {
        // The callback records the current row before the reception changes the data. keep_ is a
        // member because the callback runs inside receive_household_database. The list reopens
        // only when the reception succeeds.
        if (receive_household_database(session_, file_->text().toStdString(),
                                       [this] { keep_ = list().current_key(); }))
            reopen(keep_);
    });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(choose);
    layout->addWidget(file_, 1);
    layout->addWidget(receive);
    return row;
}

void HouseholdWindow::fill_buildings(bool by_name) {
    const long long xqbh = community_->number();
    std::string sql = "SELECT zbh, zmc FROM jbxx_zxxk";
    // kAllNumbers means no community is chosen, so every building is listed.
    if (xqbh != kAllNumbers) sql += " WHERE xqbh = ?1";
    sql += by_name ? " ORDER BY zmc_px, zbh" : " ORDER BY zbh";
    auto st = session_.db.prepare(sql);
    if (xqbh != kAllNumbers) st.bind(1, std::int64_t(xqbh));
    // Without the blocker, clearing and refilling the combo would fire currentIndexChanged and
    // list again halfway through the fill.
    QSignalBlocker quiet(buildings_);
    buildings_->clear();
    // Index 0 is always the "all" item carrying kAllNumbers, so n counts only real buildings.
    buildings_->addItem(QString::fromUtf8(msg::kAllBuildings), kAllNumbers);
    int n = 0;
    while (st.step()) {
        buildings_->addItem(QString::fromStdString(st.text(1)), qlonglong(st.integer(0)));
        ++n;
    }
    building_count_->setText(QString::number(n));
    buildings_->setCurrentIndex(0);
}

void HouseholdWindow::select_typed_building() {
    // Items carry their numbers: a number selects a building of the list, never a namesake.
    auto typed = parse_integer(zbh_->text().toStdString());
    // findData returns -1 when the number is missing or the text is no number. For example, "12"
    // with building 12 at index 3 gives 3, while "abc" gives -1 and falls back to index 0, meaning
    // all buildings.
    const int found = typed ? buildings_->findData(qlonglong(*typed)) : -1;
    {
        // The blocker keeps the index change from refreshing; the explicit refresh below does it
        // exactly once.
        QSignalBlocker quiet(buildings_);
        buildings_->setCurrentIndex(found > 0 ? found : 0);
    }
    refresh();
}

void HouseholdWindow::refresh(const ui::SqlValue& keep) {
    filter_.xqbh = community_->number();
    const int b = buildings_->currentIndex();
    // A building counts only together with its community.
    filter_.zbh = filter_.xqbh != kAllNumbers && b > 0 ? buildings_->itemData(b).toLongLong() : kAllNumbers;
    // Writes back the number actually in use, so an unknown typed number shows as kAllNumbers.
    zbh_->setText(QString::number(filter_.zbh));
    set_changes_allowed(filter_.xqbh != kAllNumbers && filter_.zbh != kAllNumbers);
    reopen(keep);
}

std::string HouseholdWindow::list_sql(int sort) const { return household_list_sql(HouseholdSort(sort), filter_); }
ui::SqlValues HouseholdWindow::list_params(int) const { return household_list_params(filter_); }

void HouseholdWindow::add() {
    edit_state_ = {};
    // An empty list passes 0 as the current household number. Mode and go_on are both set to 1 for
    // adding.
    edit_state_.hbh = list().empty() ? 0 : std::get<std::int64_t>(list().current_key());
    edit_state_.xqbh = filter_.xqbh;
    edit_state_.zbh = filter_.zbh;
    edit_state_.mode = edit_state_.go_on = 1;
    edit_->prepare_add(registry_.next_number());
    run_edit_(*edit_);
    // Reopens at whatever household number edit_state_ holds after the dialog.
    reopen(std::int64_t(edit_state_.hbh));
}

void HouseholdWindow::modify() {
    // The walk goes over the rows listed from the current one when it began.
    for (const ui::SqlValue& key : list().keys_from_current()) {
        const long long hbh = std::get<std::int64_t>(key);
        auto row = registry_.find(hbh);
        if (!row) continue;  // deleted meanwhile
        // Moves the list to the row being edited before the dialog opens.
        list().locate(key);
        edit_state_.hbh = hbh;
        edit_state_.xqbh = row->xqbh;
        edit_state_.zbh = row->zbh;
        edit_state_.old_fhxm = row->fhxm;
        edit_state_.mode = edit_state_.go_on = 2;
        edit_->prepare_modify(*row);
        run_edit_(*edit_);
        // The dialog sets go_on to 0 to end the walk early.
        if (edit_state_.go_on == 0) break;
    }
    reopen(std::int64_t(edit_state_.hbh));
}

void HouseholdWindow::remove() {
    // The key of the row to show after deletion is taken first, while the current row still
    // exists.
    const ui::SqlValue after = list().key_after_delete();
    // The list reopens only when delete_household reports a deletion.
    if (delete_household(session_, std::get<std::int64_t>(list().current_key()))) reopen(after);
}

void HouseholdWindow::search() {
    if (auto found = search_household(session_, sort(), filter_)) list().locate(std::int64_t(*found));
}

std::unique_ptr<ui::report::PagedListReport> HouseholdWindow::make_report() {
    // Uses the shown names directly instead of household_choice, so no database lookup is made.
    HouseholdChoice choice{filter_, community_->name_text().toStdString(), buildings_->currentText().toStdString()};
    return make_household_report(session_.db, session_.state, sort(), choice);
}

}  // namespace registry
