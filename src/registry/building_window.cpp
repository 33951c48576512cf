/*
 * Lists a community's buildings and routes the list window's actions to the registry, the flows
 * and the edit dialog. The community choice sets xqbh_, which the list query, the search and the
 * report all read; changes are allowed only while one community is chosen. Add and modify fill
 * edit_state_ before running the dialog, which writes back the row to show and whether the modify
 * walk goes on.
 */
#include "registry/building_window.h"

#include <QLineEdit>
#include <QTableView>

#include "base/app_state.h"
#include "exchange/receive_row.h"
#include "registry/building_flows.h"
#include "registry/building_report.h"
#include "registry/community_choice.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace registry {

static_assert(kAllCommunities == kAllNumbers);

BuildingWindow::BuildingWindow(ui::Session& session, QWidget* parent)
    : ui::ListWindow(session, "TfrmZXXLR", "幢信息录入窗口", "zbh",
                     {building_sort_caption(BuildingSort::ByNumber), building_sort_caption(BuildingSort::BySequence),
                      building_sort_caption(BuildingSort::ByName)},
                     parent),
      registry_(session.db, session.state) {
    // The dialog is created once and holds registry_ and edit_state_ by reference. As a child of
    // this window, it is deleted along with it.
    edit_ = new BuildingEditDialog(registry_, session.prompter, edit_state_, this);
    // By default the dialog runs modally; set_edit_runner replaces this runner.
    run_edit_ = [](BuildingEditDialog& d) { d.exec(); };
    choice_ = new CommunityChoice(session.db, this);
    add_top_row(choice_);
    connect(choice_, &CommunityChoice::changed, this, [this] { run([this] { community_changed(); }); });
    list().model().set_caption_tables({"jbxx_zxxk"});
    list().model().set_hidden({"zxh", "fwlx", "dwdjh"});

    auto* receive = new exchange::ReceiveRow(session, exchange::DownloadKind::Zxx, "接收幢信息", this);
    // The current row is remembered when a reception is confirmed, and the list is reopened at
    // that key after the merge.
    receive->on_confirmed = [this] { keep_ = list().current_key(); };
    receive->on_merged = [this] { reopen(keep_); };
    add_row(receive);
    // The choice is filled before xqbh_ is read from it, and xqbh_ has to be set before start()
    // runs the first list query.
    run([this] { choice_->fill(); });
    xqbh_ = choice_->number();
    // Changes stay off until community_changed turns them on for a single community.
    set_changes_allowed(false);
    start();
    QTableView* grid = list().grid();
    grid->setColumnWidth(list().model().view_column("zbh"), 70);
    grid->setColumnWidth(list().model().view_column("zmc"), 160);
    resize(900, 560);
}

// The choice is deleted with the base's children, after this window's own members: it must not
// call back (a number field losing the focus) into what is gone.
BuildingWindow::~BuildingWindow() { disconnect(choice_, nullptr, this, nullptr); }

void BuildingWindow::community_changed() {
    const long long chosen = choice_->number();
    // A community deleted since the list was filled lists as all.
    xqbh_ = chosen != kAllCommunities && registry_.community_name(chosen) ? chosen : kAllCommunities;
    choice_->number_field()->setText(QString::number(xqbh_));
    reopen();
    // A listing of all communities is read only because add needs one community to add to.
    set_changes_allowed(xqbh_ != kAllCommunities);
}

std::string BuildingWindow::list_sql(int sort) const { return building_list_sql(BuildingSort(sort), xqbh_); }
ui::SqlValues BuildingWindow::list_params(int) const { return building_list_params(xqbh_); }

void BuildingWindow::add() {
    // The state is cleared so nothing is left over from an earlier walk, such as old_zmc.
    edit_state_ = {};
    edit_state_.xqbh = xqbh_;
    // zbh starts as the current row's key, so the list comes back to that row when nothing is
    // added.
    edit_state_.zbh = list().empty() ? 0 : std::get<std::int64_t>(list().current_key());
    edit_state_.mode = edit_state_.go_on = 1;
    edit_->prepare_add(registry_.next_number());
    run_edit_(*edit_);
    reopen(std::int64_t(edit_state_.zbh));
}

void BuildingWindow::modify() {
    // The walk goes over the rows listed from the current one when it began.
    for (const ui::SqlValue& key : list().keys_from_current()) {
        // The keys are collected before the walk starts, and find skips any row deleted since
        // then.
        const long long zbh = std::get<std::int64_t>(key);
        auto row = registry_.find(zbh);
        if (!row) continue;  // deleted meanwhile
        list().locate(key);
        edit_state_.zbh = zbh;
        edit_state_.xqbh = row->xqbh;
        edit_state_.old_zmc = row->zmc;
        edit_state_.mode = edit_state_.go_on = 2;
        edit_->prepare_modify(*row);
        run_edit_(*edit_);
        // go_on is 0 after 取消, which ends the walk; otherwise the next listed row is loaded.
        if (edit_state_.go_on == 0) break;
    }
    reopen(std::int64_t(edit_state_.zbh));
}

void BuildingWindow::remove() {
    // The row to show afterwards is taken before deleting, while the current row still exists.
    const ui::SqlValue after = list().key_after_delete();
    if (delete_building(session_, std::get<std::int64_t>(list().current_key()))) reopen(after);
}

void BuildingWindow::search() {
    // When nothing is found, the current row stays where it was.
    if (auto found = search_building(session_, sort(), xqbh_)) list().locate(std::int64_t(*found));
}

std::unique_ptr<ui::report::PagedListReport> BuildingWindow::make_report() {
    return make_building_report(session_.db, session_.state, sort(), xqbh_, choice_->name_text().toStdString());
}

}  // namespace registry
