/*
 * Lays out a roster window from its kind and keeps the controls in step with the Roster it owns.
 * Every user action is wrapped by run, which hands it to ui::run_command with the session's
 * prompter. Range edits flow through rebuild: the controls are read and normalized, written back,
 * then built, and only a successful build updates the totals, lists, results and built_range_.
 * Picking in a list goes straight to Roster::choose, while filling_ keeps show_lists from feeding
 * its own refills back as choices. The print buttons ask the roster for a document and preview it,
 * print it, or say why not.
 */
#include "rosters/roster_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "rosters/messages.h"
#include "store/unit_identity.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/focus_leave.h"
#include "ui/key_filter.h"
#include "ui/prompter.h"
#include "ui/report/report_output.h"
#include "ui/session.h"

namespace rosters {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Output fields: read-only, right-aligned, and focusable by click but not by Tab.
QLineEdit* read_only(QWidget* parent, const std::string& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(q(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

// Object names of menu items, for whoever opens the window to switch off.
QStringList RosterWindow::disabled_menus() {
    return {"MItemCSH",       "MItemYWCL",      "MItemCXTJ", "MItemFZGN", "MItemGDBB_JCQC",
            "MItemGDBB_ZQQC", "MItemGDBB_ZCQC", "MItemDWJK", "MItemXTWH"};
}

RosterWindow::RosterWindow(ui::Session& session, const RosterKind& kind, QWidget* parent)
    : QWidget(parent), session_(session), kind_(kind), roster_(std::make_unique<Roster>(session, kind)) {
    setObjectName(q(kind.window.object_name));
    setWindowTitle(q(kind.window.title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(build_range());
    layout->addWidget(build_choices());
    layout->addWidget(build_results());
    layout->addStretch(1);
    layout->addWidget(build_buttons());

    // The first build runs once every control exists; the edits start at 0 and today's date, and
    // follow_option enables the pair matching the checked option before rebuild reads them.
    ui::run_command(session_.prompter, [this] {
        store::load_unit_identity(session_.state, session_.db);
        from_->setText("0");
        to_->setText("0");
        from_date_->setText(q(palvor::today_text()));
        to_date_->setText(q(palvor::today_text()));
        for (QLineEdit* e : {batches_, lines_, total_}) e->setText("0");
        follow_option();
        rebuild();
    });
}

RosterWindow::~RosterWindow() = default;

QWidget* RosterWindow::build_range() {
    const std::string& p = kind_.range.prefix;
    auto* box = new QGroupBox(q(kind_.range.group_caption), this);
    box->setObjectName(q("GroupBox" + p + "YW"));
    auto* grid = new QGridLayout(box);
    by_number_ = new QRadioButton(q(kind_.range.by_number), box);
    by_number_->setObjectName(q("RB" + p + "1"));
    by_number_->setChecked(true);
    by_date_ = new QRadioButton(q(kind_.range.by_date), box);
    by_date_->setObjectName(q("RB" + p + "2"));
    auto edit = [&](const std::string& name) {
        auto* e = new QLineEdit(box);
        e->setObjectName(q(name));
        return e;
    };
    from_ = edit("Edit" + p + "LSH1");
    to_ = edit("Edit" + p + "LSH2");
    from_date_ = edit("Edit" + p + "LSRQ1");
    to_date_ = edit("Edit" + p + "LSRQ2");
    batches_ = read_only(box, "Edit" + p + "DLSBS");
    lines_ = read_only(box, "Edit" + p + "XLSBS");
    total_ = read_only(box, "Edit" + p + "ZJE");
    // Dates are not typed: the edits stay read-only and the window's event filter opens the date
    // input on a double-click.
    for (QLineEdit* e : {from_date_, to_date_}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    for (QLineEdit* e : {from_, to_, from_date_, to_date_}) e->setFixedWidth(120);
    for (QLineEdit* e : {batches_, lines_, total_}) e->setFixedWidth(120);
    auto to_label = [box] { return new QLabel(QString::fromUtf8("至"), box); };
    grid->addWidget(by_number_, 0, 0);
    grid->addWidget(from_, 0, 1);
    grid->addWidget(to_label(), 0, 2);
    grid->addWidget(to_, 0, 3);
    grid->addWidget(by_date_, 1, 0);
    grid->addWidget(from_date_, 1, 1);
    grid->addWidget(to_label(), 1, 2);
    grid->addWidget(to_date_, 1, 3);
    auto* counts = new QHBoxLayout;
    for (auto [caption, field] : {std::pair{msg::kBatchCount, batches_}, {msg::kLineCount, lines_}})
        counts->addWidget(new QLabel(QString::fromUtf8(caption), box)), counts->addWidget(field);
    counts->addWidget(new QLabel(q(kind_.range.total_caption), box));
    counts->addWidget(total_);
    counts->addStretch(1);
    grid->addLayout(counts, 2, 0, 1, 5);
    grid->setColumnStretch(4, 1);

    // Switching the option enables the other pair of edits and rebuilds, since the range changes
    // meaning even when no edit changed.
    for (QRadioButton* b : {by_number_, by_date_})
        connect(b, &QRadioButton::clicked, this, [this] {
            run([this] {
                follow_option();
                rebuild();
            });
        });
    auto digits = [](const std::string&, int key) { return palvor::is_digit_key(key); };
    // Only digit keys reach the number edits; the filter's callback rebuilds at once.
    for (QLineEdit* e : {from_, to_}) {
        ui::install_key_filter(e, digits, [this] { run([this] { rebuild(); }); });
    }
    // Leaving an edit rebuilds only what it changed: a click from an edit to a print button must
    // not set the choices back to their first values.
    for (QLineEdit* e : {from_, to_, from_date_, to_date_})
        ui::on_focus_leave(e, nullptr, [this] {
            run([this] {
                // Both sides are normalized ranges, so emptying an edit that was built as "0"
                // compares equal and does not rebuild.
                if (!roster_->built() || range_from_controls() != built_range_) rebuild();
            });
            return true;
        });
    return box;
}

QWidget* RosterWindow::build_choices() {
    auto* box = new QGroupBox(this);
    box->setObjectName("GroupBoxChoices");
    auto* grid = new QGridLayout(box);
    for (std::size_t i = 0; i < kind_.levels.size(); ++i) {
        const ChoiceLevel& level = kind_.levels[i];
        auto* label = new QLabel(q(level.caption), box);
        auto* combo = new QComboBox(box);
        combo->setObjectName(q(level.combo));
        combo->setMinimumWidth(260);
        label->setBuddy(combo);
        auto* count_label = new QLabel(q(level.count_caption), box);
        auto* count = read_only(box, level.count_edit);
        count->setFixedWidth(90);
        grid->addWidget(label, int(i), 0);
        grid->addWidget(combo, int(i), 1);
        grid->addWidget(count_label, int(i), 2);
        grid->addWidget(count, int(i), 3);
        // The vectors are filled in level order; show_lists reads the two labels of level i at 2*i
        // and 2*i+1, so these two pushes must stay paired.
        combos_.push_back(combo);
        counts_.push_back(count);
        level_labels_.push_back(label);
        level_labels_.push_back(count_label);
        // Refills by show_lists also fire this signal; filling_ drops them so only a user's pick
        // reaches choose, which refills the lists below before they are shown again.
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int index) {
            if (filling_) return;
            run([this, i, index] {
                roster_->choose(i, index);
                show_lists();
                show_results();
            });
        });
    }
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* RosterWindow::build_results() {
    auto* box = new QGroupBox(this);
    box->setObjectName("GroupBoxResults");
    auto* grid = new QGridLayout(box);
    for (std::size_t i = 0; i < kind_.results.size(); ++i) {
        const ResultField& r = kind_.results[i];
        // Two results a row: result 3 lands in row 1, its label in column 2 and its edit in column
        // 3.
        grid->addWidget(new QLabel(q(r.caption), box), int(i / 2), int(i % 2) * 2);
        auto* e = read_only(box, r.edit);
        e->setFixedWidth(160);
        grid->addWidget(e, int(i / 2), int(i % 2) * 2 + 1);
        // results_ is parallel to kind_.results; show_results reads both with the same index.
        results_.push_back(e);
    }
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* RosterWindow::build_buttons() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->addStretch(1);
    // Object names are the same for every kind, while the captions come from the kind.
    auto button = [&](const char* name, const std::string& caption, std::function<void()> f) {
        auto* b = new QPushButton(q(caption), row);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, f] { run(f); });
        h->addWidget(b);
        return b;
    };
    auto roster_buttons = [&] {
        button("ButtonYL", kind_.window.roster_preview, [this] { print_roster(true); });
        button("ButtonDY", kind_.window.roster_print, [this] { print_roster(false); });
    };
    auto certificate_buttons = [&] {
        button("ButtonJCSYL", kind_.window.certificate_preview, [this] { print_certificate(true); });
        button("ButtonJCSDY", kind_.window.certificate_print, [this] { print_certificate(false); });
    };
    // The four print buttons appear in the order the kind asks for; quit is always last.
    if (kind_.window.certificate_first) certificate_buttons(), roster_buttons();
    else roster_buttons(), certificate_buttons();
    quit_ = button("ButtonTC", msg::kQuit, [this] { close(); });
    return row;
}

void RosterWindow::run(const std::function<void()>& command) { ui::run_command(session_.prompter, command); }

void RosterWindow::follow_option() {
    // Exactly one pair of edits is enabled: the numbers unless the date option is checked.
    const bool dates = by_date_->isChecked();
    from_->setEnabled(!dates);
    to_->setEnabled(!dates);
    from_date_->setEnabled(dates);
    to_date_->setEnabled(dates);
}

Range RosterWindow::range_from_controls() const {
    Range range;
    range.by_date = by_date_->isChecked();
    range.from = from_->text().toStdString();
    range.to = to_->text().toStdString();
    range.from_date = from_date_->text().toStdString();
    range.to_date = to_date_->text().toStdString();
    Roster::normalize(range);
    return range;
}

void RosterWindow::rebuild() {
    // The corrected range is written back before building, so the edits show it even when the
    // build returns false; from 5 to 3 shows 5 to 5.
    Range range = range_from_controls();
    from_->setText(q(range.from));
    to_->setText(q(range.to));
    from_date_->setText(q(range.from_date));
    to_date_->setText(q(range.to_date));
    // A failed template copy leaves the previous lists and totals on screen and built_range_
    // unchanged, so a later focus leave compares against the last good build.
    if (!roster_->build(range)) return;
    built_range_ = range;
    show_range();
    show_lists();
    show_results();
}

void RosterWindow::show_range() {
    const RangeTotals& t = roster_->totals();
    batches_->setText(QString::number(t.batches));
    lines_->setText(QString::number(t.lines));
    total_->setText(q(palvor::format_general(t.total)));
}

void RosterWindow::show_lists() {
    // clear, addItems and setCurrentIndex each emit currentIndexChanged; filling_ stays set until
    // every list is shown so none of them reach choose.
    filling_ = true;
    const auto& lists = roster_->lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        QComboBox* c = combos_[i];
        QStringList items;
        for (const auto& v : lists[i].values) items << q(v);
        c->clear();
        c->addItems(items);
        // A current of -1, from an empty list, leaves the combo with no selection.
        c->setCurrentIndex(lists[i].current);
        counts_[i]->setText(QString::number(lists[i].values.size()));
        // A disabled level greys its combo, its count and both labels together.
        for (QWidget* w : {static_cast<QWidget*>(c), static_cast<QWidget*>(counts_[i]), level_labels_[2 * i],
                           level_labels_[2 * i + 1]})
            w->setEnabled(lists[i].enabled);
    }
    filling_ = false;
}

void RosterWindow::show_results() {
    for (std::size_t i = 0; i < results_.size(); ++i) {
        const double v = roster_->results()[i];
        // Count results show as whole numbers, the cast dropping any fraction; sums and totals use
        // the general number format.
        results_[i]->setText(kind_.results[i].kind == ResultField::Kind::Count ? QString::number((long long)v)
                                                                               : q(palvor::format_general(v)));
    }
}

void RosterWindow::choose_date(QLineEdit* edit) {
    std::string date = edit->text().toStdString();
    // Cancelling the date input leaves the edit and the build as they were; a confirmed date
    // always rebuilds, even the same one.
    if (!session_.prompter.input_date(date)) return;
    edit->setText(q(date));
    rebuild();
}

bool RosterWindow::eventFilter(QObject* watched, QEvent* event) {
    for (QLineEdit* e : {from_date_, to_date_})
        if (watched == e && event->type() == QEvent::MouseButtonDblClick && e->isEnabled()) {
            run([this, e] { choose_date(e); });
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

void RosterWindow::print_roster(bool preview) {
    RosterOutcome out = roster_->roster();
    // A refusal wins over any pages: its message is shown and the named control, if the window has
    // a child by that name, takes the focus.
    if (!out.refusal.empty()) {
        session_.prompter.inform(out.caption, out.refusal);
        if (QWidget* w = findChild<QWidget*>(q(out.focus))) w->setFocus();
        return;
    }
    // No document and a document of zero pages both count as nothing to print.
    if (!out.document || out.document->page_count() == 0) {
        session_.prompter.inform(ui::caption::kInfo, msg::kNothingToPrint);
        return;
    }
    if (preview) ui::report::preview(out.document, this);
    else ui::report::print(*out.document, this);
}

void RosterWindow::print_certificate(bool preview) {
    auto doc = roster_->certificate();
    // Only a null certificate counts as nothing to print; there is no page count check here.
    if (!doc) {
        session_.prompter.inform(ui::caption::kInfo, msg::kNothingToPrint);
        return;
    }
    if (preview) ui::report::preview(doc, this);
    else ui::report::print(*doc, this);
}

}  // namespace rosters
