/*
 * Builds the account window on the shared list window. Three radio groups above the grid choose
 * the filter, and any change of choice reopens the list. list_sql and list_params rebuild the
 * query from the current choices on every call. The receive row merges the centre's account file
 * and reopens the list when it finishes. The edit actions are hidden and overridden to do nothing,
 * while search and report use the same sort and filter as the list.
 */
#include "registry/account_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "exchange/receive_row.h"
#include "registry/account_messages.h"
#include "registry/account_report.h"
#include "ui/captions.h"
#include "ui/grid_model.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/radio_box.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace registry {

namespace {

std::vector<std::string> sort_captions() {
    std::vector<std::string> out;
    for (int i = 0; i < kAccountSortCount; ++i) out.push_back(account_sort_caption(AccountSort(i)));
    return out;
}

// An empty string when no button of the group is checked.
std::string checked_text(const QButtonGroup* g) {
    const QAbstractButton* b = g->checkedButton();
    return b ? b->text().toStdString() : std::string();
}

}  // namespace

AccountWindow::AccountWindow(ui::Session& session, QWidget* parent)
    : ui::ListWindow(session, "TfrmZHXXLR", msg::kAccountWindowTitle, "zhbh", sort_captions(), parent) {
    hide_edit_buttons();
    auto* radios = new QWidget(this);
    auto* rows = new QVBoxLayout(radios);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout;
    // radio_group stores the new group into type_, state_ or category_ through its reference
    // parameter, which filter() later reads.
    first->addWidget(radio_group("rgZHLX", msg::kTypeLabel, account_type_items(), type_));
    first->addWidget(radio_group("rgZHZT", msg::kStateLabel, account_state_items(), state_));
    rows->addLayout(first);
    rows->addWidget(radio_group("rgZHLB", msg::kCategoryLabel, account_category_items(), category_));
    add_top_row(radios);

    ui::GridModel& m = list().model();
    m.set_caption_tables({"jbxx_zhxxk"});
    const std::pair<const char*, const char*> captions[] = {
        {"zhbh", "帐户编号"},   {"yhzh", "存款帐号"},   {"zhlx", "存款类型"}, {"zhzt", "存款状态"},
        {"zhlb", "存款类别"},   {"xqmc", "小区名称"},   {"zmc", "幢名称"},    {"hmc", "户名称"},
        {"ll", "利率"},         {"ye", "余额"},         {"cczmffbz", "存储证明发放标志"},
        {"xqbh", "xqbh"},       {"zbh", "zbh"},         {"hbh", "hbh"}};
    for (const auto& [column, caption] : captions) m.set_caption(column, QString::fromUtf8(caption));
    // wdzbj is fetched as the last list column but kept out of view.
    m.set_hidden({"wdzbj"});
    m.set_money({"ye", "gblx_dw", "dwbje", "gblx_gr", "grbje"});

    auto* receive = new exchange::ReceiveRow(session, exchange::DownloadKind::Ckzhxx, msg::kReceiveAccounts, this);
    receive->on_merged = [this] { reopen(); };  // on the first row of the new accounts
    add_row(receive);
    start();
    const std::pair<const char*, int> widths[] = {{"zhbh", 70}, {"yhzh", 150}, {"zhlx", 64}, {"zhzt", 64},
                                                  {"zhlb", 104}, {"xqmc", 96}, {"zmc", 64},  {"hmc", 72},
                                                  {"ll", 56},    {"ye", 96}};
    for (const auto& [column, width] : widths) list().grid()->setColumnWidth(m.view_column(column), width);
    resize(1000, 620);
}

QWidget* AccountWindow::radio_group(const char* name, const char* label, const std::vector<std::string>& items,
                                    QButtonGroup*& group) {
    const ui::RadioBox r = ui::radio_box(this, name, QString::fromUtf8(label), items);
    group = r.group;
    // In an exclusive group a change toggles one button off and another on; reacting only to the
    // checked one reopens the list once per change, not twice.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) run([this] { reopen(); });
    });
    return r.box;
}

AccountFilter AccountWindow::filter() const {
    AccountFilter f;
    // A checked caption that account_type_name does not map leaves zhlx empty; the same holds for
    // state and category.
    f.zhlx = account_type_name(checked_text(type_)).value_or("");
    f.zhzt = account_state_name(checked_text(state_)).value_or("");
    f.zhlb = account_category_name(checked_text(category_)).value_or("");
    return f;
}

std::string AccountWindow::list_sql(int sort) const { return account_list_sql(AccountSort(sort), filter()); }

// The sort is ignored because the parameters depend only on the filter, not on the order.
ui::SqlValues AccountWindow::list_params(int) const { return account_where(filter()).params; }

void AccountWindow::search() {
    // The grid moves only when the search returned a number; otherwise search_account has already
    // reported.
    if (auto found = search_account(session_, sort(), filter())) list().locate(std::int64_t(*found));
}

std::unique_ptr<ui::report::PagedListReport> AccountWindow::make_report() {
    return make_account_report(session_.db, session_.state, sort(), filter());
}

}  // namespace registry
