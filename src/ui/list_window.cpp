/*
 * A record-list window: a sort selector, a RecordList with its count field, and a row of buttons.
 * The window's list_sql and list_params supply the query for each sort index. Every button and
 * every sort change runs its action through run_command with the session's prompter, so failures
 * become messages. Insert, modify and delete are refused until the session state says all data has
 * been received. Modify and delete do nothing on an empty list.
 */
#include "ui/list_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "store/unit_identity.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/grid_model.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/record_list.h"
#include "ui/report/paged_list_report.h"
#include "ui/report/report_output.h"
#include "ui/session.h"

namespace ui {

ListWindow::ListWindow(Session& session, const char* object_name, const char* title, std::string key_column,
                       std::vector<std::string> sort_captions, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(object_name);
    setWindowTitle(QString::fromUtf8(title));
    list_ = new RecordList(session, std::move(key_column), this);
    sort_ = new QComboBox(this);
    sort_->setObjectName("ComboBoxIndex");
    for (const auto& c : sort_captions) sort_->addItem(QString::fromStdString(c));

    insert_ = button("ButtonInsert", "新增", [this] {
        // The received check runs inside the command, so its warning goes through the same
        // prompter.
        if (!refuse_before_receiving()) add();
    });
    modify_ = button("ButtonModify", "修改", [this] {
        if (!refuse_before_receiving() && !list_->empty()) modify();
    });
    delete_ = button("ButtonDelete", "删除", [this] {
        if (!refuse_before_receiving() && !list_->empty()) remove();
    });
    auto* find = button("ButtonSearch", "查找", [this] { search(); });
    auto* first = button("ButtonFirst", "首记录", [this] { list_->first(); });
    auto* last = button("ButtonLast", "尾记录", [this] { list_->last(); });
    auto* preview = button("ButtonYL", "预览", [this] { print_or_preview(true); });
    auto* print = button("ButtonDY", "打印", [this] { print_or_preview(false); });
    auto* exit = button("ButtonExit", "退出", [this] { close(); });
    // Button enabled states follow the list becoming empty or non-empty.
    connect(list_, &RecordList::emptiness_changed, this, [this] { enable_changes(); });
    // A change of sort reopens the list with the new sort index's query.
    connect(sort_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { run([this] { reopen(); }); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8("排序方式："), this));
    top->addWidget(sort_);
    top->addSpacing(24);
    top->addWidget(new QLabel(QString::fromUtf8("总记录数："), this));
    top->addWidget(list_->count_field());
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {insert_, modify_, delete_, find, first, last, preview, print}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(exit);
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(top);
    layout_->addWidget(list_, 1);
    layout_->addLayout(buttons);
    resize(760, 520);
}

ListWindow::~ListWindow() = default;

void ListWindow::start() {
    run([this] {
        // The unit identity is loaded before the first open, inside the same command, so a failure
        // in either shows one message.
        store::load_unit_identity(session_.state, session_.db);
        reopen();
    });
}

int ListWindow::sort_index() const { return sort_->currentIndex(); }

void ListWindow::reopen(const SqlValue& keep) {
    // keep is passed on to RecordList::open together with the query for the current sort index.
    list_->open(list_sql(sort_index()), list_params(sort_index()), keep);
}

QPushButton* ListWindow::button(const char* name, const char* caption, std::function<void()> action) {
    QPushButton* b = make_button(this, name, caption);
    // The action is moved into the slot and run through run(), so an exception from it becomes a
    // message.
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] { run(action); });
    return b;
}

// Returns run_command's result for the given command.
bool ListWindow::run(const std::function<void()>& command) { return run_command(session_.prompter, command); }

bool ListWindow::refuse_before_receiving() {
    // Returning true blocks the action after the warning.
    if (session_.state.received_all) return false;
    session_.prompter.warn(caption::kWarning, msg::kNotReceived);
    return true;
}

// Inserts before the last layout item, which is the button row, so added rows sit just above the
// buttons.
void ListWindow::add_row(QWidget* row) { layout_->insertWidget(layout_->count() - 1, row); }

// Index 0 puts the row above the sort selector.
void ListWindow::add_top_row(QWidget* row) { layout_->insertWidget(0, row); }

void ListWindow::set_changes_allowed(bool allowed) {
    changes_allowed_ = allowed;
    enable_changes();
}

void ListWindow::hide_edit_buttons() {
    for (QPushButton* b : {insert_, modify_, delete_}) b->hide();
    // The hidden buttons are also disabled, so enable_changes keeps them off.
    set_changes_allowed(false);
}

void ListWindow::enable_changes() {
    insert_->setEnabled(changes_allowed_);
    // Modify and delete also need a non-empty list.
    modify_->setEnabled(changes_allowed_ && !list_->empty());
    delete_->setEnabled(changes_allowed_ && !list_->empty());
}

void ListWindow::print_or_preview(bool preview) {
    if (list_->empty()) return;
    // The current key is saved first so that the list can be reopened on the same record after the
    // report.
    const SqlValue keep = list_->current_key();
    auto report = make_report();
    if (preview)
        report::preview(report->build(), this);
    else
        report::print(*report->build(), this);
    // Reopens the list on the saved key once the report has been shown or printed.
    reopen(keep);
}

}  // namespace ui
