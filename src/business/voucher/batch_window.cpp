/*
 * Implements the list window for the batches of one voucher kind, built on ui::ListWindow.
 * BatchBook supplies the list query, totals, search, posting and removal, and a single BatchDialog
 * created here serves every add series and modify walk through the shared edit_state_. Choosing a
 * range stores range_ and reopens the list; each model reset refreshes the sum fields, and each
 * row or emptiness change resets the buttons. The runner, the lines opener and the report action
 * are replaceable std::function members.
 */
#include "business/voucher/batch_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "base/app_state.h"
#include "business/voucher/batch_messages.h"
#include "business/voucher/lines_window.h"
#include "business/voucher/list_reports.h"
#include "ui/captions.h"
#include "ui/grid_model.h"
#include "ui/prompter.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace business {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A read-only, right-aligned field for the planned and actual sums.
QLineEdit* sum_field(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(160);
    return edit;
}

}  // namespace

BatchWindow::BatchWindow(ui::Session& session, const VoucherKind& kind, LineDialogMaker line_dialog, QWidget* parent)
    : ui::ListWindow(session, kind.batch_window_name.c_str(), kind.batch_window_title.c_str(), "pzh",
                     sort_captions(kind.batch_sorts), parent),
      book_(session, kind) {
    // The dialog is made once and keeps references to book_ and edit_state_, both members of this
    // window.
    edit_ = new BatchDialog(book_, edit_state_, this);
    // By default the dialog runs its own modal loop; the call returns when it is accepted or
    // rejected.
    run_edit_ = [](BatchDialog& d) { d.exec(); };
    open_lines_ = [this, line_dialog](long long pzh) { open_lines_window(session_, book_.kind(), line_dialog, pzh, this); };
    // By default the report button does nothing.
    unavailable_ = [] {};
    ui::GridModel& model = list().model();
    for (const GridColumn& c : kind.batch_columns) model.set_caption(c.column, q(c.caption));
    std::vector<std::string> hidden;
    for (const GridColumn& c : kind.batch_columns)
        if (c.hidden) hidden.push_back(c.column);
    model.set_hidden(hidden);

    add_top_row(range_row());
    add_row(action_row());
    // After every move, every new list and every change of emptiness (which the base acts on first).
    connect(&model, &ui::GridModel::current_row_changed, this, [this] { update_buttons(); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { run([this] { show_totals(); }); });
    connect(&list(), &ui::RecordList::emptiness_changed, this, [this] { update_buttons(); });
    connect(list().grid(), &QTableView::doubleClicked, this, [this] { run([this] { open_lines(); }); });
    start();
    update_buttons();
    resize(1100, 600);
}

QWidget* BatchWindow::range_row() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(QString::fromUtf8(msg::kChooseRange), row);
    box->setObjectName("rgLLFW");
    auto* group = new QButtonGroup(box);
    auto* radios = new QHBoxLayout(box);
    radios->setContentsMargins(8, 2, 8, 2);
    const auto& items = batch_range_items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(q(items[i]), box);
        radio->setObjectName(QString("rgLLFW_%1").arg(i));
        // The first radio starts out checked to show the initial range.
        radio->setChecked(i == 0);
        // The button id is the item's index, which the idClicked handler casts to BatchRange.
        group->addButton(radio, int(i));
        radios->addWidget(radio);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        range_ = BatchRange(id);
        run([this] { reopen(); });
    });
    layout->addWidget(box);
    layout->addSpacing(16);
    planned_sum_ = sum_field(row, "EditJHJCZJEHJ");
    actual_sum_ = sum_field(row, "EditSJJCZJEHJ");
    layout->addWidget(new QLabel(q(book_.kind().planned_sum_label), row));
    layout->addWidget(planned_sum_);
    layout->addWidget(new QLabel(q(book_.kind().actual_sum_label), row));
    layout->addWidget(actual_sum_);
    layout->addStretch();
    return row;
}

QWidget* BatchWindow::action_row() {
    auto* row = new QWidget(this);
    actions_ = new QHBoxLayout(row);
    actions_->setContentsMargins(0, 0, 0, 0);
    lines_ = button("ButtonXLSMXZGL", "小流水明细帐管理", [this] { open_lines(); });
    post_ = button("ButtonJZQR", "记帐确认", [this] { post(true); });
    unpost_ = button("ButtonQXJZ", "取消记帐", [this] { post(false); });
    auto* report = button("ButtonSBSJ", book_.kind().report_button.c_str(), [this] { unavailable_(); });
    for (QPushButton* b : {lines_, post_, unpost_, report}) actions_->addWidget(b);
    actions_->addStretch();
    return row;
}

// Both overrides build the full query for the current range_ and sort, then keep only their own
// part.
std::string BatchWindow::list_sql(int sort) const { return book_.list_query(range_, sort).sql; }
ui::SqlValues BatchWindow::list_params(int sort) const { return book_.list_query(range_, sort).params; }

long long BatchWindow::current_pzh() const {
    auto key = const_cast<BatchWindow*>(this)->list().current_key();
    // Returns 0 when the current key is not an integer, for example when no row is selected.
    return std::holds_alternative<std::int64_t>(key) ? std::get<std::int64_t>(key) : 0;
}

bool BatchWindow::current_posted() const {
    auto& model = const_cast<BatchWindow*>(this)->list().model();
    // No current row counts as not posted.
    return model.current_row() >= 0 && !model.current_text("jzrq").empty();
}

void BatchWindow::update_buttons() {
    const bool any = !list().empty();
    const bool posted = any && current_posted();
    // Delete, Modify and Post are enabled only for an unposted batch, and Un-post only for a
    // posted one; an empty list turns every button off.
    findChild<QPushButton*>("ButtonDelete")->setEnabled(any && !posted);
    findChild<QPushButton*>("ButtonModify")->setEnabled(any && !posted);
    lines_->setEnabled(any);
    post_->setEnabled(any && !posted);
    unpost_->setEnabled(posted);
}

void BatchWindow::show_totals() {
    const BatchTotals t = book_.totals(range_);
    planned_sum_->setText(q(t.planned));
    actual_sum_->setText(q(t.actual));
}

void BatchWindow::add() {
    edit_state_ = {};
    // Starting from the current batch means a series cancelled before any save reopens on the same
    // row; each save then moves pzh to the batch just added.
    edit_state_.pzh = current_pzh();
    edit_state_.mode = edit_state_.go_on = 1;
    edit_->prepare_add();
    run_edit_(*edit_);
    // The series ends only on cancel, because a successful add keeps the dialog open.
    reopen(std::int64_t(edit_state_.pzh));
}

void BatchWindow::modify() {
    if (current_posted()) {
        session_.prompter.warn(ui::caption::kWarning, msg::kPostedNoModify);
        return;
    }
    edit_state_ = {};
    edit_state_.pzh = current_pzh();
    edit_->prepare_walk();
    // The walk goes over the batches listed from the current one when it began.
    for (const ui::SqlValue& key : list().keys_from_current()) {
        auto batch = book_.find(std::get<std::int64_t>(key));
        if (!batch || batch->posted()) continue;
        list().locate(key);
        edit_state_.pzh = batch->pzh;
        edit_state_.mode = edit_state_.go_on = 2;
        edit_->prepare_modify(*batch);
        run_edit_(*edit_);
        if (edit_state_.go_on == 0) break;
    }
    // Reopens on the last batch shown, or on the starting one if every batch was skipped.
    reopen(std::int64_t(edit_state_.pzh));
}

void BatchWindow::remove() {
    // The key to select next is taken before removal, while the row still exists.
    const ui::SqlValue after = list().key_after_delete();
    if (book_.remove(current_pzh())) reopen(after);
}

void BatchWindow::search() {
    if (auto found = book_.search(range_, sort_index())) list().locate(std::int64_t(*found));
    // Buttons are updated whether or not the search found a batch.
    update_buttons();
}

void BatchWindow::open_lines() {
    if (list().empty()) return;
    const long long pzh = current_pzh();
    open_lines_(pzh);
    // Reopened because the lines may have changed while they were open, for example their totals.
    reopen(std::int64_t(pzh));
}

void BatchWindow::post(bool posting) {
    // Returns early when refuse_before_receiving() reports true.
    if (refuse_before_receiving() || list().empty()) return;
    const long long pzh = current_pzh();
    if (posting ? book_.post(pzh) : book_.unpost(pzh)) reopen(std::int64_t(pzh));
}

std::unique_ptr<ui::report::PagedListReport> BatchWindow::make_report() {
    // The report uses the same range and sort as the list on screen.
    const ListQuery query = book_.list_query(range_, sort_index());
    return make_batch_report(session_.db, session_.state, book_.kind(), query.sql, query.params);
}

}  // namespace business
