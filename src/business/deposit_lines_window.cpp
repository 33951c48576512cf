/*
 * Lists the lines of one deposit batch under a header with its number, date, planned total and
 * posted state, three radio filters and a total row. The list SQL and parameters come from
 * deposit_line_list with the remembered filter and current sort, and every model reset recomputes
 * the totals. Adding and modifying share one lazily made line dialog, while deleting and searching
 * go through the line flows, and each reopens the list on a chosen key. A posted batch refuses
 * adding and modifying. Closing stores the batch totals once, and open_deposit_lines blocks in a
 * local event loop until the window is destroyed.
 */
#include "business/deposit_lines_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "base/format.h"
#include "business/batch_book.h"
#include "business/deposit_entry_messages.h"
#include "business/deposit_line_dialog.h"
#include "business/deposit_line_flows.h"
#include "business/deposit_line_messages.h"
#include "business/deposit_list_reports.h"
#include "registry/account_messages.h"
#include "ui/captions.h"
#include "registry/dialog_choosers.h"
#include "ui/grid_model.h"
#include "ui/prompter.h"
#include "ui/radio_box.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace business {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The filter outlives the window: the next opening shows the same choice.
LineFilter& remembered_filter() {
    // One static filter is shared by every lines window in the process, whichever batch it shows.
    static LineFilter filter;
    return filter;
}

QLineEdit* read_only_field(QWidget* parent, const char* name, const QString& text, int width) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    // Read only rather than disabled: greyed-out figures are hard to read.
    e->setReadOnly(true);
    // No focus, so tabbing passes over these fields.
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(width);
    return e;
}

void paint_red(QWidget* w, bool red) {
    QPalette p = w->palette();
    // Non-red colours come from the parent's palette, or the default palette when there is no
    // parent.
    const QPalette normal = w->parentWidget() ? w->parentWidget()->palette() : QPalette();
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : normal.color(QPalette::WindowText));
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : normal.color(QPalette::Text));
    w->setPalette(p);
}

}  // namespace

DepositLinesWindow::DepositLinesWindow(ui::Session& session, long long pzh, QWidget* parent)
    : ui::ListWindow(session, "TfrmJCYWBL_ZJXG_MX", deposit_kind().lines_title.c_str(), "ywxh", line_sort_items(),
                     parent) {
    // The number is set before the lookup, so the header still shows it when no deposit batch is
    // found.
    batch_.pzh = pzh;
    run([&] {
        if (auto found = deposit_batch_header(session.db, pzh)) batch_ = *found;
    });
    // The rows are built only after the batch is read, because the header shows its fields.
    add_top_row(filter_rows());
    add_top_row(header_row());
    add_row(total_row());

    ui::GridModel& m = list().model();
    m.set_caption_tables({"ywcl_jcpzk2"});
    std::vector<std::string> hidden;
    for (const auto& c : deposit_line_grid()) {
        m.set_caption(c.column, QString::fromStdString(c.caption));
        if (c.hidden) hidden.push_back(c.column);
    }
    m.set_hidden(hidden);
    m.set_money(deposit_kind().line_amounts);
    // A reset follows every reopen, including filter changes, so the total always follows the
    // listed lines.
    connect(&m, &QAbstractItemModel::modelReset, this, [this] { run([this] { show_totals(); }); });

    // Changes are offered only while the batch is not posted.
    set_changes_allowed(!batch_.posted());
    start();
    const std::pair<const char*, int> widths[] = {{"ywxh", 64},  {"zzrq", 84},  {"zhbh", 90}, {"zh", 150},
                                                  {"zhlx", 64},  {"zhzt", 64},  {"zhlb", 104}, {"jczt", 64},
                                                  {"dwbje", 90}, {"grbje", 90}, {"fwlx", 72}, {"skrq", 84}};
    for (const auto& [column, width] : widths) list().grid()->setColumnWidth(m.view_column(column), width);
    resize(1100, 660);
}

const LineFilter& DepositLinesWindow::filter() const { return remembered_filter(); }

QWidget* DepositLinesWindow::header_row() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u(msg::kHeaderPzh), row));
    layout->addWidget(read_only_field(row, "EditPZH", QString::number(batch_.pzh), 110));
    layout->addSpacing(16);
    layout->addWidget(new QLabel(u(msg::kHeaderZzrq), row));
    layout->addWidget(read_only_field(row, "EditZZRQ", QString::fromStdString(batch_.zzrq), 110));
    layout->addSpacing(16);
    layout->addWidget(new QLabel(u(msg::kHeaderJczje), row));
    layout->addWidget(
        read_only_field(row, "EditJCZJE", QString::fromStdString(palvor::format_general(batch_.jczje)), 150));
    layout->addSpacing(24);
    auto* state = new QLabel(u(batch_.posted() ? msg::kPosted : msg::kNotPosted), row);
    state->setObjectName("LabelSFJZ");
    QFont f = state->font();
    f.setBold(true);
    // The state label is bold and 1.3 times the normal size.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    state->setFont(f);
    paint_red(state, true);
    layout->addWidget(state);
    layout->addStretch();
    return row;
}

QWidget* DepositLinesWindow::radio_group(const char* name, const char* title, const std::vector<std::string>& items,
                                         int LineFilter::*field) {
    // The pointer to member picks which of the three filter values this group shows and sets.
    const ui::RadioBox r = ui::radio_box(this, name, u(title), items, remembered_filter().*field);
    r.box->layout()->setContentsMargins(8, 2, 8, 2);
    connect(r.group, &QButtonGroup::idClicked, this, [this, field](int id) {
        // Clicking the already chosen item does not reopen the list.
        if (remembered_filter().*field == id) return;
        remembered_filter().*field = id;
        // The list reopens on the current line, so the selection survives the new filter when that
        // line is still listed.
        run([this] { reopen(list().current_key()); });
    });
    return r.box;
}

QWidget* DepositLinesWindow::filter_rows() {
    auto* rows = new QWidget(this);
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout;
    first->addWidget(radio_group("rgZHLX", registry::msg::kTypeLabel, line_type_items(), &LineFilter::type));
    first->addWidget(radio_group("rgZHZT", registry::msg::kStateLabel, line_state_items(), &LineFilter::state));
    layout->addLayout(first);
    layout->addWidget(radio_group("rgZHLB", registry::msg::kCategoryLabel, line_category_items(), &LineFilter::category));
    return rows;
}

QWidget* DepositLinesWindow::total_row() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    total_label_ = new QLabel(u(msg::kActualTotal), row);
    total_label_->setObjectName("LabelSJZJCE");
    total_ = new QLineEdit(row);
    total_->setObjectName("EditSJZJCE");
    total_->setReadOnly(true);
    total_->setMaximumWidth(180);
    layout->addWidget(total_label_);
    layout->addWidget(total_);
    layout->addStretch();
    return row;
}

// The actual total of the listed lines, red while it is not the planned total.
void DepositLinesWindow::show_totals() {
    const LineTotals t = deposit_line_totals(session_.db, batch_.pzh, filter());
    total_->setText(QString::fromStdString(palvor::format_general(t.actual())));
    // The total follows the filter, so a filtered list that leaves out lines also shows red
    // against the batch's planned total.
    const bool red = !palvor::same_decimal(batch_.jczje, t.actual());
    paint_red(total_label_, red);
    paint_red(total_, red);
}

std::string DepositLinesWindow::list_sql(int sort) const {
    // Both list_sql and list_params rebuild the same query, so they always agree for one sort
    // index.
    return deposit_line_list(batch_.pzh, filter(), LineSort(sort)).sql;
}

ui::SqlValues DepositLinesWindow::list_params(int sort) const {
    return deposit_line_list(batch_.pzh, filter(), LineSort(sort)).params;
}

DepositLineDialog& DepositLinesWindow::line_dialog() {
    // Without choosers supplied, the window makes its own and owns them for its lifetime.
    if (!choosers_) {
        own_choosers_ = std::make_unique<registry::DialogChoosers>(session_, this);
        choosers_ = own_choosers_.get();
    }
    // One dialog is made on first use, parented to the window, and reused by every add and modify.
    if (!dialog_) dialog_ = new DepositLineDialog(session_, *choosers_, batch_.pzh, this);
    return *dialog_;
}

// 新增: lines in a series until 取消; the list then shows the line last saved.
void DepositLinesWindow::add() {
    if (batch_.posted()) return session_.prompter.warn(ui::caption::kWarning, msg::kPostedNoAdd);
    DepositLineDialog& d = line_dialog();
    d.preset_create();
    // When run_dialog_ is set, it runs the dialog in place of exec.
    if (run_dialog_) run_dialog_(d);
    else d.exec();
    // A zero last_saved means nothing was saved, so the list reopens on the line that was current.
    reopen(d.last_saved() ? ui::SqlValue(std::int64_t(d.last_saved())) : list().current_key());
}

// 修改: a walk from the selected line to the last listed one, until 取消.
void DepositLinesWindow::modify() {
    if (batch_.posted()) return session_.prompter.warn(ui::caption::kWarning, msg::kPostedNoModifyLine);
    DepositLineDialog& d = line_dialog();
    ui::SqlValue keep = list().current_key();
    for (const ui::SqlValue& key : list().keys_from_current()) {
        // Lines whose preset fails are skipped, and the walk moves on to the next key.
        if (!d.preset_modify(std::get<std::int64_t>(key))) continue;
        keep = key;
        if (run_dialog_) run_dialog_(d);
        else d.exec();
        // The walk ends when the dialog says not to go on, and the list reopens on the last line
        // shown.
        if (!d.keep_going()) break;
    }
    reopen(keep);
}

void DepositLinesWindow::remove() {
    // The key to show after deleting is taken before the line disappears.
    const ui::SqlValue keep = list().key_after_delete();
    if (delete_deposit_line(session_, batch_.pzh, list().model().current_integer("ywxh"))) reopen(keep);
}

void DepositLinesWindow::search() {
    if (auto found = search_deposit_line(session_, batch_.pzh, filter(), sort())) list().locate(std::int64_t(*found));
}

std::unique_ptr<ui::report::PagedListReport> DepositLinesWindow::make_report() {
    LineQuery q = deposit_line_list(batch_.pzh, filter(), sort());
    return make_deposit_line_report(session_.db, session_.state, std::move(q.sql), std::move(q.params));
}

void DepositLinesWindow::closeEvent(QCloseEvent* event) {
    if (!totals_stored_)
        totals_stored_ = run([this] { BatchBook(session_).store_batch_totals(batch_.pzh); });
    ui::ListWindow::closeEvent(event);
}

void open_deposit_lines(ui::Session& session, long long pzh, QWidget* parent) {
    auto* window = new DepositLinesWindow(session, pzh, parent);
    window->setWindowFlag(Qt::Window);
    // Application modal with delete on close; the local loop quits when the window is destroyed,
    // so the call returns only after the window is gone.
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
}

}  // namespace business
