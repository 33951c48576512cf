/*
 * Shows one batch's lines of a voucher kind in a list window. The constructor loads the batch
 * header, builds the filter, header and total rows, and sets up the grid's captions, hidden and
 * money columns. The list query, totals and printed report all come from line_list or line_totals
 * with the same batch number and the remembered filter, so they always agree on which lines are
 * shown. Adding and modifying go through one line dialog that is created on first use and reused.
 * Closing stores the batch totals, and open_lines_window blocks in a local event loop until the
 * window is gone.
 */
#include "business/voucher/lines_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

#include "base/app_state.h"
#include "base/format.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/entry_messages.h"
#include "business/voucher/line_messages.h"
#include "business/voucher/list_reports.h"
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

// The filter outlives the window: the next opening of the kind's lines shows the same choice.
LineFilter& remembered_filter(const VoucherKind& kind) {
    // Keyed by the kind object's address, so only the same VoucherKind instance finds its earlier
    // choice. A copy of a kind would get a fresh filter.
    static std::map<const VoucherKind*, LineFilter> filters;
    return filters[&kind];
}

QLineEdit* read_only_field(QWidget* parent, const char* name, const QString& text, int width) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    // Read only rather than disabled: greyed-out figures are hard to read.
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(width);
    return e;
}

void paint_red(QWidget* w, bool red) {
    QPalette p = w->palette();
    // Clearing red restores the parent's colours rather than this widget's own palette, which may
    // already be red from an earlier call.
    const QPalette normal = w->parentWidget() ? w->parentWidget()->palette() : QPalette();
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : normal.color(QPalette::WindowText));
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : normal.color(QPalette::Text));
    w->setPalette(p);
}

}  // namespace

LinesWindow::LinesWindow(ui::Session& session, const VoucherKind& kind, LineDialogMaker line_dialog, long long pzh,
                         QWidget* parent)
    : ui::ListWindow(session, kind.lines_name.c_str(), kind.lines_title.c_str(), "ywxh", sort_captions(kind.line_sorts),
                     parent),
      kind_(kind),
      make_dialog_(std::move(line_dialog)) {
    // The number is set before the lookup, so if no header is found, the window still lists the
    // lines of `pzh`, with the other header values left at their defaults.
    batch_.pzh = pzh;
    run([&] {
        if (auto found = batch_header(session.db, kind_, pzh)) batch_ = *found;
    });
    add_top_row(filter_rows());
    add_top_row(header_row());
    add_row(total_row());

    ui::GridModel& m = list().model();
    m.set_caption_tables({kind_.line_table});
    std::vector<std::string> hidden;
    for (const auto& c : kind_.line_columns) {
        m.set_caption(c.column, QString::fromStdString(c.caption));
        if (c.hidden) hidden.push_back(c.column);
    }
    m.set_hidden(hidden);
    m.set_money(kind_.line_amounts);
    // Every requery resets the model, so filter changes, additions and deletions all recompute the
    // total shown.
    connect(&m, &QAbstractItemModel::modelReset, this, [this] { run([this] { show_totals(); }); });

    // A posted batch is read only. add and modify also check posted() themselves and warn.
    set_changes_allowed(!batch_.posted());
    start();
    resize(1100, 660);
}

const LineFilter& LinesWindow::filter() const { return remembered_filter(kind_); }

QWidget* LinesWindow::header_row() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u(msg::kHeaderPzh), row));
    layout->addWidget(read_only_field(row, "EditPZH", QString::number(batch_.pzh), 110));
    layout->addSpacing(16);
    layout->addWidget(new QLabel(u(msg::kHeaderZzrq), row));
    layout->addWidget(read_only_field(row, "EditZZRQ", QString::fromStdString(batch_.zzrq), 110));
    layout->addSpacing(16);
    layout->addWidget(new QLabel(QString::fromStdString(kind_.lines_planned_label), row));
    layout->addWidget(
        read_only_field(row, "EditJCZJE", QString::fromStdString(palvor::format_general(batch_.jczje)), 150));
    layout->addSpacing(24);
    auto* state = new QLabel(u(batch_.posted() ? msg::kPosted : msg::kNotPosted), row);
    state->setObjectName("LabelSFJZ");
    QFont f = state->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    state->setFont(f);
    paint_red(state, true);
    layout->addWidget(state);
    layout->addStretch();
    return row;
}

QWidget* LinesWindow::radio_group(std::size_t g) {
    const LineFilterGroup& group = kind_.line_filters[g];
    LineFilter& chosen = remembered_filter(kind_);
    // The remembered choice gets one slot per filter group before any index is used. On a first
    // opening, the new slots are value-initialised.
    if (chosen.chosen.size() < kind_.line_filters.size()) chosen.chosen.resize(kind_.line_filters.size());
    const ui::RadioBox r = ui::radio_box(this, group.name.c_str(), QString::fromStdString(group.caption), group.items,
                                         chosen.chosen[g]);
    r.box->layout()->setContentsMargins(8, 2, 8, 2);
    connect(r.group, &QButtonGroup::idClicked, this, [this, g](int id) {
        LineFilter& f = remembered_filter(kind_);
        // Clicking the button that is already chosen does nothing. Any other click requeries and
        // keeps the current line selected if it is still listed.
        if (f.chosen[g] == id) return;
        f.chosen[g] = id;
        run([this] { reopen(list().current_key()); });
    });
    return r.box;
}

// The groups two to a row, the last alone when their number is odd.
QWidget* LinesWindow::filter_rows() {
    auto* rows = new QWidget(this);
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    // Walks the groups in steps of two. For example, with 3 groups it pairs 0 and 1, then adds 2
    // alone. With 4 groups it makes two pairs, and with none it adds nothing.
    for (std::size_t g = 0; g < kind_.line_filters.size(); g += 2) {
        if (g + 1 == kind_.line_filters.size()) {
            layout->addWidget(radio_group(g));
            break;
        }
        auto* pair = new QHBoxLayout;
        pair->addWidget(radio_group(g));
        pair->addWidget(radio_group(g + 1));
        layout->addLayout(pair);
    }
    return rows;
}

QWidget* LinesWindow::total_row() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    total_label_ = new QLabel(QString::fromStdString(kind_.lines_actual_label), row);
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
void LinesWindow::show_totals() {
    // Counts the lines through the same filter as the list, so the total matches what is listed.
    const LineTotals t = line_totals(session_.db, kind_, batch_.pzh, filter());
    const std::string shown = actual_total_text(kind_, t.actual());
    total_->setText(QString::fromStdString(shown));
    // The figure shown, read back, against the planned total.
    double shown_value = 0;
    // The displayed text is compared, not the raw sum, so any rounding in actual_total_text
    // decides the colour. If parsing fails, the value compared stays 0.
    palvor::parse_number(shown, shown_value);
    const bool red = !palvor::same_decimal(batch_.jczje, shown_value);
    paint_red(total_label_, red);
    paint_red(total_, red);
}

std::string LinesWindow::list_sql(int sort) const {
    return line_list(kind_, batch_.pzh, filter(), sort).sql;
}

ui::SqlValues LinesWindow::list_params(int sort) const {
    return line_list(kind_, batch_.pzh, filter(), sort).params;
}

LineDialog& LinesWindow::line_dialog() {
    // The window makes its own choosers only when set_choosers has not supplied any.
    if (!choosers_) {
        own_choosers_ = std::make_unique<registry::DialogChoosers>(session_, this);
        choosers_ = own_choosers_.get();
    }
    // The dialog is made once, on first add or modify, and reused for every later one in this
    // window.
    if (!dialog_) dialog_ = make_dialog_(session_, *choosers_, batch_.pzh, this);
    return *dialog_;
}

// 新增: lines in a series until 取消; the list then shows the line last saved.
void LinesWindow::add() {
    // Returns the warning call's (void) result, ending add without opening the dialog.
    if (batch_.posted()) return session_.prompter.warn(ui::caption::kWarning, msg::kPostedNoAdd);
    LineDialog& d = line_dialog();
    d.preset_create();
    if (run_dialog_) run_dialog_(d);
    else d.exec();
    // After a series of additions, the list lands on the last saved line. If nothing was saved, it
    // stays on the line selected before.
    reopen(d.last_saved() ? ui::SqlValue(std::int64_t(d.last_saved())) : list().current_key());
}

// 修改: a walk from the selected line to the last listed one, until 取消.
void LinesWindow::modify() {
    if (batch_.posted()) return session_.prompter.warn(ui::caption::kWarning, msg::kPostedNoModifyLine);
    LineDialog& d = line_dialog();
    ui::SqlValue keep = list().current_key();
    for (const ui::SqlValue& key : list().keys_from_current()) {
        // A key whose line the dialog cannot load is skipped, and the walk moves on to the next
        // listed line.
        if (!d.preset_modify(std::get<std::int64_t>(key))) continue;
        // keep follows the last line actually shown, so the reopened list selects where the user
        // stopped.
        keep = key;
        if (run_dialog_) run_dialog_(d);
        else d.exec();
        if (!d.keep_going()) break;
    }
    reopen(keep);
}

void LinesWindow::remove() {
    // The key to select next is taken before the delete, while the current row still exists. The
    // list is reopened only if delete_line reports success.
    const ui::SqlValue keep = list().key_after_delete();
    if (delete_line(session_, kind_, batch_.pzh, list().model().current_integer("ywxh"))) reopen(keep);
}

void LinesWindow::search() {
    if (auto found = search_line(session_, kind_, batch_.pzh, filter(), sort())) list().locate(std::int64_t(*found));
}

std::unique_ptr<ui::report::PagedListReport> LinesWindow::make_report() {
    // The report runs the window's own query, with the same filter and order, so it prints exactly
    // the listed lines.
    LineQuery q = line_list(kind_, batch_.pzh, filter(), sort());
    return make_line_report(session_.db, session_.state, kind_, std::move(q.sql), std::move(q.params));
}

void LinesWindow::closeEvent(QCloseEvent* event) {
    // The flag takes run's result, so a store that reports failure is tried again on a later
    // close, and a successful one is not repeated.
    if (!totals_stored_)
        totals_stored_ = run([this] { BatchBook(session_, kind_).store_batch_totals(batch_.pzh); });
    ui::ListWindow::closeEvent(event);
}

void open_lines_window(ui::Session& session, const VoucherKind& kind, LineDialogMaker line_dialog, long long pzh,
                       QWidget* parent) {
    // WA_DeleteOnClose deletes the window when it closes. Its destroyed signal then quits the
    // local loop, so this call returns only after the user has closed the window.
    auto* window = new LinesWindow(session, kind, std::move(line_dialog), pzh, parent);
    window->setWindowFlag(Qt::Window);
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
}

}  // namespace business
