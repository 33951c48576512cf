/*
 * Shows the unit's account-opening row from jbxx_dwxxk in ten disabled fields, built from kFields
 * and looked up by column name in edits_. reload reads the row through load_unit_account and
 * refills every field; it runs once at construction and again each time the embedded ReceiveRow
 * reports a merged Dwkhxx file. Preview and print both build unit_account_form straight from the
 * database, not from the field texts.
 */
#include "registry/unit_account_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "exchange/receive_row.h"
#include "registry/unit_forms.h"
#include "registry/unit_messages.h"
#include "registry/unit_registration.h"
#include "ui/command_runner.h"
#include "ui/dialogs/dialog_buttons.h"
#include "ui/entry_field.h"
#include "ui/report/report_output.h"
#include "ui/session.h"

namespace registry {
namespace {

// Control, column and label, in screen order.
constexpr const char* kFields[10][3] = {
    {"DBEditDWDJH", "dwdjh", "单位登记号："},         {"DBEditDWMC", "dwmc", "单位名称："},
    {"DBEditDWJBBM", "dwjbbm", "单位经办部门："},     {"DBEditDWLXR", "dwlxr", "单位联系人："},
    {"DBEditDWLXRZJH", "dwlxrzjh", "联系人证件号："}, {"DBEditDWLXRDH", "dwlxrdh", "联系人电话："},
    {"DBEditJBJGBH", "jbjgbh", "经办机构编号："},     {"DBEditKHYHJHH", "khyhjhh", "开户银行及行号："},
    {"DBEditYHZH", "yhzh", "银行帐号："},             {"DBEditKHRQ", "khrq", "开户日期："}};

}  // namespace

UnitAccountWindow::UnitAccountWindow(ui::Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName("TfrmDWXXLR");
    setWindowTitle(QString::fromUtf8(msg::kUnitAccountTitle));
    auto* grid = new QGridLayout;
    // The bound of 10 must match the number of rows in kFields, and the grid row is the field's
    // position in that table.
    for (int i = 0; i < 10; ++i) {
        auto* e = ui::entry_field(this, kFields[i][0], "jbxx_dwxxk", kFields[i][1]);
        // Disabled, because the row changes only when the centre's file is received.
        e->setEnabled(false);
        e->setMinimumWidth(320);
        edits_[kFields[i][1]] = e;
        grid->addWidget(new QLabel(QString::fromUtf8(kFields[i][2]), this), i, 0, Qt::AlignRight);
        grid->addWidget(e, i, 1);
    }
    grid->setColumnStretch(2, 1);

    auto* preview = ui::make_button(this, "ButtonYL", "预览单位开户表");
    auto* print = ui::make_button(this, "ButtonDY", "打印单位开户表");
    auto* exit = ui::make_button(this, "ButtonExit", "退出(&X)");
    connect(preview, &QPushButton::clicked, this,
            [this] { ui::run_command(session_.prompter, [this] { preview_or_print(true); }); });
    connect(print, &QPushButton::clicked, this,
            [this] { ui::run_command(session_.prompter, [this] { preview_or_print(false); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    auto* receive = new exchange::ReceiveRow(session, exchange::DownloadKind::Dwkhxx, msg::kReceiveUnitAccount, this);
    // After a merge the fields are read again, so they show what was just written.
    receive->on_merged = [this] { reload(); };

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(receive);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(620, 460);
    // The first load goes through run_command, so a database error is reported by the prompter
    // instead of being thrown out of the constructor.
    ui::run_command(session_.prompter, [this] { reload(); });
}

void UnitAccountWindow::reload() {
    const UnitRecord r = load_unit_account(session_.db);
    // r.at throws for an unknown key; load_unit_account fills every non-internal catalogue column,
    // so each column listed in kFields must be one of them.
    for (auto& [column, e] : edits_) e->setText(QString::fromStdString(r.at(column)));
}

void UnitAccountWindow::preview_or_print(bool preview) {
    // The document is held in a shared_ptr that the preview receives, while printing takes it by
    // reference.
    auto doc = std::make_shared<const ui::report::Document>(unit_account_form(session_.db));
    if (preview)
        ui::report::preview(doc, this);
    else
        ui::report::print(*doc, this);
}

}  // namespace registry
