/*
 * Implements the centre journal window: a read-only list of ywcl_ywls_zx under radio groups for
 * level, state and category, plus a pair of business-type combo boxes and a receive row. Each
 * change of filter or order writes into filter_ and calls refresh. refresh reopens the list
 * through list_sql and list_params, then puts the current entry back with show_entry. show_entry
 * asks journal_position for the entry's row and uses that row only when it really holds the entry;
 * otherwise it falls back to list().locate. The two combo boxes mirror each other, with signals
 * blocked so that neither handler triggers the other.
 */
#include "business/journal/journal_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "business/journal/journal_report.h"
#include "business/journal/journal_search.h"
#include "business/journal/journal_messages.h"
#include "exchange/receive_row.h"
#include "registry/account_messages.h"
#include "ui/grid_model.h"
#include "ui/radio_box.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace business {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

JournalWindow::JournalWindow(ui::Session& session, QWidget* parent)
    : ui::ListWindow(session, "TfrmJSYWLS", msg::kJournalWindowTitle, "zlsh", journal_sort_items(), parent) {
    // The window offers no editing, so the inherited insert, modify and delete buttons are hidden
    // wherever they exist.
    for (const char* name : {"ButtonInsert", "ButtonModify", "ButtonDelete"})
        if (auto* b = findChild<QPushButton*>(name)) b->hide();
    add_top_row(filter_rows());
    ui::GridModel& model = list().model();
    model.set_caption_tables({"ywcl_ywls_zx"});
    model.set_hidden({"wdzbj", "zh1", "dzbz"});
    model.set_money({"fsje", "ye", "bj", "zqe", "zce", "zqlxe", "zclxe"});

    // A new order keeps the entry shown.
    auto* sort_choice = findChild<QComboBox*>("ComboBoxIndex");
    // Drops the base window's connections from the sort box to this window, so that on a new order
    // only the handler below runs and the current entry stays selected.
    disconnect(sort_choice, nullptr, this, nullptr);
    connect(sort_choice, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { run([this] { refresh(current_zlsh()); }); });

    auto* receive = new exchange::ReceiveRow(session, exchange::DownloadKind::Ywls, msg::kReceiveJournal, this);
    // After a merge the list reopens with no entry to keep.
    receive->on_merged = [this] { refresh(std::nullopt); };
    add_row(receive);
    run([this] { fill_business_types(); });
    start();

    QTableView* grid = list().grid();
    for (const char* column : {"zxlsh", "zhlb", "ywlxmc", "fsfsmc", "bzxx"})
        grid->setColumnWidth(model.view_column(column), 130);
    for (const char* column : {"yhzh", "zh2", "zh3", "zh4"}) grid->setColumnWidth(model.view_column(column), 170);
    for (const char* column : {"zhbh", "zhlx", "zhzt", "ywlx", "fsfs"}) grid->setColumnWidth(model.view_column(column), 84);
    resize(1100, 680);
}

QGroupBox* JournalWindow::radio_group(const char* name, const char* title, const std::vector<std::string>& items,
                                      int* target) {
    const ui::RadioBox r = ui::radio_box(this, name, QString::fromUtf8(title), items);
    r.box->layout()->setContentsMargins(8, 2, 8, 2);
    // Clicking the button already chosen changes nothing and skips the reload. Otherwise the
    // clicked id is stored in the filter_ field that target points at.
    connect(r.group, &QButtonGroup::idClicked, this, [this, target](int id) {
        if (*target == id) return;
        *target = id;
        run([this] { refresh(current_zlsh()); });
    });
    return r.box;
}

QWidget* JournalWindow::filter_rows() {
    auto* rows = new QWidget(this);
    auto* layout = new QGridLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(radio_group("rgZHLX", registry::msg::kTypeLabel, journal_level_items(), &filter_.level), 0, 0);
    layout->addWidget(radio_group("rgZHZT", registry::msg::kStateLabel, journal_state_items(), &filter_.state), 0, 1);
    layout->addWidget(radio_group("rgZHLB", registry::msg::kCategoryLabel, journal_category_items(), &filter_.category), 1, 0, 1, 2);

    codes_ = new QComboBox(rows);
    codes_->setObjectName("ComboBoxYWLXDM");
    names_ = new QComboBox(rows);
    names_->setObjectName("ComboBoxYWLXMC");
    codes_->setMinimumWidth(120);
    names_->setMinimumWidth(200);
    auto* types = new QHBoxLayout;
    types->addWidget(new QLabel(QString::fromUtf8(msg::kChooseTypeCode), rows));
    types->addWidget(codes_);
    types->addSpacing(24);
    types->addWidget(new QLabel(QString::fromUtf8(msg::kChooseTypeName), rows));
    types->addWidget(names_);
    types->addStretch();
    layout->addLayout(types, 2, 0, 1, 2);
    connect(codes_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { run([this, i] { code_chosen(i); }); });
    connect(names_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { run([this, i] { name_chosen(i); }); });
    return rows;
}

void JournalWindow::fill_business_types() {
    store::CodeTables tables(session_.db);
    by_code_ = tables.by_code(store::NameTable::Ywlx);
    by_name_ = tables.by_name(store::NameTable::Ywlx);
    // The blockers stop clear() and addItem() from firing currentIndexChanged. That signal would
    // run code_chosen or name_chosen and reload the list while the boxes are still being filled.
    const QSignalBlocker quiet_codes(codes_), quiet_names(names_);
    codes_->clear();
    names_->clear();
    // Item 0 is 全部类型, so combo index i stands for entry i - 1 of by_code_ or by_name_.
    codes_->addItem(QString::fromUtf8(msg::kAllTypes));
    names_->addItem(QString::fromUtf8(msg::kAllTypes));
    for (const auto& c : by_code_) codes_->addItem(q(c.code));
    for (const auto& c : by_name_) names_->addItem(q(c.name));
}

// A code selects its name in the other list (全部类型 when the table has none), and the reverse.
void JournalWindow::code_chosen(int index) {
    // Index 3, for example, takes by_code_[2]. The name list is searched for that code and
    // selected at its position plus one, or at 0 when no name carries it. Index 0 gives an empty
    // code, which journal_where treats as all types.
    const std::string code = index > 0 ? by_code_[std::size_t(index - 1)].code : "";
    int match = 0;
    for (std::size_t i = 0; index > 0 && i < by_name_.size(); ++i)
        if (by_name_[i].code == code) {
            match = int(i) + 1;
            break;
        }
    // Blocking names_ keeps name_chosen from running on this change and refreshing a second time.
    const QSignalBlocker quiet(names_);
    names_->setCurrentIndex(match);
    filter_.ywlx = code;
    refresh(current_zlsh());
}

void JournalWindow::name_chosen(int index) {
    std::string code;
    int match = 0;
    // A name chooses the first code entry with the same name. When no entry has it, the code stays
    // empty, the code box shows 全部类型 and every type is listed.
    if (index > 0) {
        const std::string& name = by_name_[std::size_t(index - 1)].name;
        for (std::size_t i = 0; i < by_code_.size(); ++i)
            if (by_code_[i].name == name) {
                match = int(i) + 1;
                code = by_code_[i].code;
                break;
            }
    }
    const QSignalBlocker quiet(codes_);
    codes_->setCurrentIndex(match);
    filter_.ywlx = code;
    refresh(current_zlsh());
}

std::optional<long long> JournalWindow::current_zlsh() {
    const ui::SqlValue key = list().current_key();
    // Without a current row the key holds no integer, and no entry is kept.
    if (const auto* n = std::get_if<std::int64_t>(&key)) return *n;
    return std::nullopt;
}

void JournalWindow::refresh(std::optional<long long> keep) {
    // reopen() runs the list query again with the current filter_ and order. keep then has
    // show_entry select that entry again.
    reopen();
    if (keep) show_entry(*keep);
}

void JournalWindow::show_entry(long long zlsh) {
    ui::GridModel& model = list().model();
    // This is the quick path: the entry's index under this sort and filter is checked against the
    // zlsh actually at that row. A NULL sort key makes the count miss, which would otherwise
    // select a different row.
    auto row = journal_position(session_.db, sort(), filter_, zlsh);
    if (row && *row < model.row_count() && model.integer(*row, "zlsh") == zlsh)
        model.set_current_row(*row);
    else
        list().locate(std::int64_t(zlsh));  // the slow way, for rows another program left odd
}

std::string JournalWindow::list_sql(int sort) const { return journal_list_sql(JournalSort(sort), filter_); }
// The sort affects only the ORDER BY, so the parameters depend on the filter alone.
ui::SqlValues JournalWindow::list_params(int) const { return journal_params(filter_); }

void JournalWindow::search() {
    // A nullopt means the user cancelled or a message was already shown, so the selection stays as
    // it was.
    if (auto found = search_journal(session_, sort(), filter_)) show_entry(*found);
}

std::unique_ptr<ui::report::PagedListReport> JournalWindow::make_report() {
    return make_journal_report(session_.db, session_.state, sort(), filter_);
}

}  // namespace business
