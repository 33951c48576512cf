/*
 * A modal chooser for communities, buildings, households or accounts. The kind sets the window
 * name, title, key column, table and the visible grid columns. The constructor hides every
 * catalogue column that is not in the kind's list and captions the listed ones. open_list runs the
 * caller's query and then reorders the columns. choose, reached by a double click or by 确定, reads
 * the current row's key into chosen_ and accepts.
 */
#include "registry/chooser_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "registry/chooser_queries.h"
#include "store/catalogue.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

namespace registry {

namespace {

// One visible column: its database name, caption and width in pixels. Vector order is the display
// order.
struct GridColumn {
    const char* column;
    const char* caption;
    int width;
};

// The static vectors are built on the first call and returned by reference from then on.
const std::vector<GridColumn>& grid_columns(ChooserKind kind) {
    static const std::vector<GridColumn> community = {
        {"xqbh", "小区编号", 80}, {"xqmc", "小区名称", 220}, {"xqdz", "小区地址", 300}};
    static const std::vector<GridColumn> building = {
        {"zbh", "幢编号", 70},        {"zmc", "幢名称", 150},     {"zlx", "幢类型", 70},
        {"zcs", "幢层数", 70},        {"slzmj", "售楼总面积", 100}, {"sldj", "售楼单价", 90},
        {"slzje", "售楼总金额", 120}};
    static const std::vector<GridColumn> household = {
        {"hbh", "户编号", 70},      {"fhxm", "户名称", 110},      {"dyh", "单元号", 60},
        {"cg", "层高", 50},         {"fh", "室号", 60},           {"hzxm", "户主姓名", 90},
        {"hzzjlx", "户主证件类型", 100}, {"hzzjh", "户主证件号", 160}, {"jzmj", "建筑面积", 80},
        {"fgcbj", "房改成本价", 90}, {"dj", "单价", 80},          {"zj", "总价", 100}};
    static const std::vector<GridColumn> account = {
        {"zhbh", "帐户编号", 70},       {"yhzh", "帐户帐号", 130},      {"zhlx", "存款类型", 65},
        {"zhzt", "存款状态", 65},       {"zhlb", "存款类别", 105},      {"dwjc_yjlx", "单位初存依据", 90},
        {"grjc_yjlx", "个人初存依据", 90}, {"dwbl", "单位比例", 70},       {"grbl", "个人比例", 70},
        {"grbl_dw", "个人比例（单位）", 110}, {"ye", "帐户余额", 100},  {"fwlx", "房屋类型", 90}};
    switch (kind) {
        case ChooserKind::Community: return community;
        case ChooserKind::Building: return building;
        case ChooserKind::Household: return household;
        // Account breaks out of the switch and shares the final return, which also serves any
        // value the cases do not name.
        case ChooserKind::Account: break;
    }
    return account;
}

const char* title(ChooserKind kind) {
    switch (kind) {
        case ChooserKind::Community: return "选择小区名称窗口";
        case ChooserKind::Building: return "选择幢名称窗口";
        case ChooserKind::Household: return "选择户名称窗口";
        case ChooserKind::Account: break;
    }
    return "选择存款账户窗口";
}

}  // namespace

ChooserDialog::ChooserDialog(ui::Session& session, ChooserKind kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind) {
    setObjectName(chooser_name(kind));
    setWindowTitle(QString::fromUtf8(title(kind)));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    list_ = new ui::RecordList(session, chooser_key(kind), this);
    ui::GridModel& model = list_->model();
    model.set_caption_tables({chooser_table(kind)});
    std::vector<std::string> hidden, money;
    const auto& shown = grid_columns(kind);
    // Every catalogue column of the kind's table that is not listed is hidden, and each listed one
    // gets its caption. The match is by exact name.
    for (const auto& c : store::table(chooser_table(kind)).columns) {
        auto it = std::find_if(shown.begin(), shown.end(), [&](const GridColumn& g) { return c.name == g.column; });
        if (it == shown.end()) hidden.push_back(c.name);
        else model.set_caption(c.name, QString::fromUtf8(it->caption));
    }
    // The amount columns of all four kinds are in one list, and that same list is set whatever the
    // kind.
    for (const char* m : {"slzmj", "sldj", "slzje", "jzmj", "fgcbj", "dj", "zj", "ye"}) money.push_back(m);
    model.set_hidden(hidden);
    model.set_money(money);
    list_->count_field()->hide();  // only the account chooser shows its count
    connect(list_->grid(), &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click outside any row is ignored. A row hit first becomes current, so choose
        // reads that row.
        if (!index.isValid()) return;
        list_->model().set_current_row(index.row());
        choose();
    });

    auto buttons = ui::ok_cancel_row(this, "ButtonOk", "确定", "ButtonCancel", "取消", false);
    connect(buttons.ok, &QPushButton::clicked, this, [this] { choose(); });
    bottom_ = buttons.layout;
    top_ = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top_);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom_);
    // The width is 40 plus the column widths, capped at 1200. For buildings,
    // 70+150+70+70+100+90+120 = 670, which gives 710.
    int width = 40;
    for (const auto& c : shown) width += c.width;
    resize(std::min(width, 1200), 440);
}

void ChooserDialog::open_list(const ChooserQuery& query) {
    // Clearing chosen_ here keeps an earlier choice from surviving a close that never reaches
    // choose.
    chosen_.reset();
    list_->open(query.sql, query.params);
    // Columns are arranged only after opening because the query decides which view columns exist.
    arrange_columns();
    list_->grid()->setFocus();
}

// The chooser's columns in their order and widths, whatever order the caller's query has.
void ChooserDialog::arrange_columns() {
    QHeaderView* header = list_->grid()->horizontalHeader();
    int visual = 0;
    for (const auto& c : grid_columns(kind_)) {
        const int logical = list_->model().view_column(c.column);
        // A listed column that the query did not return has a negative index and is skipped.
        if (logical < 0) continue;
        // Each listed column moves to the next visual slot, so they read left to right in
        // grid_columns order and any other visible columns come after them.
        header->moveSection(header->visualIndex(logical), visual++);
        list_->grid()->setColumnWidth(logical, c.width);
    }
}

void ChooserDialog::choose() {
    chosen_.reset();
    // An empty list, or a row whose key reads as no choice, chooses nothing.
    if (!list_->empty()) {
        const long long key = list_->model().current_integer(chooser_key(kind_));
        // A key of 0 counts as no choice and leaves chosen_ empty.
        if (key != 0) chosen_ = key;
    }
    // The dialog accepts even when nothing was chosen, so callers have to test chosen_ and not the
    // dialog's result.
    accept();
}

}  // namespace registry
