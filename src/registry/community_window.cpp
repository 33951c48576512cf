/*
 * Wires the community list window to the registry and the edit dialog: each override runs one
 * action and then reopens the list on the row to show. The window and the dialog share
 * edit_state_, which is filled before the dialog runs and read afterwards to choose the row to
 * reopen on. The reception row remembers the current row when a reception is confirmed and returns
 * to it after the merge.
 */
#include "registry/community_window.h"

#include <QTableView>

#include "base/app_state.h"
#include "exchange/receive_row.h"
#include "registry/community_flows.h"
#include "registry/community_report.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace registry {

CommunityWindow::CommunityWindow(ui::Session& session, QWidget* parent)
    : ui::ListWindow(session, "TfrmXQXXLR", "小区信息录入窗口", "xqbh",
                     {community_sort_caption(CommunitySort::ByNumber), community_sort_caption(CommunitySort::BySequence),
                      community_sort_caption(CommunitySort::ByName)},
                     parent),
      registry_(session.db, session.state) {
    edit_ = new CommunityEditDialog(registry_, session.prompter, edit_state_, this);
    run_edit_ = [](CommunityEditDialog& d) { d.exec(); };
    list().model().set_caption_tables({"jbxx_xqxxk"});
    list().model().set_hidden({"xqxh", "dwdjh"});

    auto* receive = new exchange::ReceiveRow(session, exchange::DownloadKind::Xqxx, "接收小区信息", this);
    receive->on_confirmed = [this] { keep_ = list().current_key(); };
    receive->on_merged = [this] { reopen(keep_); };
    add_row(receive);
    start();
    list().grid()->setColumnWidth(list().model().view_column("xqbh"), 90);
    list().grid()->setColumnWidth(list().model().view_column("xqmc"), 280);
}

std::string CommunityWindow::list_sql(int sort) const { return community_list_sql(CommunitySort(sort)); }

void CommunityWindow::add() {
    edit_state_ = {};
    // An empty list has no current key, so the number starts at 0. Whatever edit_state_.xqbh holds
    // after the dialog returns is the row that reopen tries to show.
    edit_state_.xqbh = list().empty() ? 0 : std::get<std::int64_t>(list().current_key());
    edit_state_.mode = edit_state_.go_on = 1;
    edit_->prepare_add(registry_.next_number());
    run_edit_(*edit_);
    reopen(std::int64_t(edit_state_.xqbh));
}

void CommunityWindow::modify() {
    // The walk goes over the rows listed from the current one when it began.
    for (const ui::SqlValue& key : list().keys_from_current()) {
        // The keys are taken once when the loop starts, so rows listed later are not visited. A
        // row that find no longer returns is skipped.
        const long long xqbh = std::get<std::int64_t>(key);
        auto row = registry_.find(xqbh);
        if (!row) continue;  // deleted meanwhile
        list().locate(key);
        edit_state_.xqbh = xqbh;
        edit_state_.old_xqmc = row->xqmc;
        edit_state_.mode = edit_state_.go_on = 2;
        edit_->prepare_modify(xqbh, row->xqmc, row->xqdz);
        run_edit_(*edit_);
        // go_on is set to 2 before each row, so the walk ends only when the dialog leaves it at 0.
        if (edit_state_.go_on == 0) break;
    }
    reopen(std::int64_t(edit_state_.xqbh));
}

void CommunityWindow::remove() {
    // The row to show after the delete is read while the current row is still listed. Reopen uses
    // it only if the deletion went ahead.
    const ui::SqlValue after = list().key_after_delete();
    if (delete_community(session_, std::get<std::int64_t>(list().current_key()))) reopen(after);
}

void CommunityWindow::search() {
    if (auto found = search_community(session_, sort())) list().locate(std::int64_t(*found));
}

std::unique_ptr<ui::report::PagedListReport> CommunityWindow::make_report() {
    return make_community_report(session_.db, session_.state, sort());
}

}  // namespace registry
