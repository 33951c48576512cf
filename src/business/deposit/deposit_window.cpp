/*
 * Extends the generic batch window for deposits with a line dialog factory and an import row. The
 * constructor places a file chooser button, a read-only path field and an import button into the
 * inherited action row, enabled only for system users. Choosing a file fills the path field.
 * Importing passes the selected batch and that path to import_deposit_file and acts on its
 * outcome: focus back to the chooser, or a reopened list.
 */
#include "business/deposit/deposit_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/app_state.h"
#include "business/deposit/deposit_import.h"
#include "business/deposit/deposit_import_messages.h"
#include "business/deposit/deposit_line_dialog.h"
#include "ui/prompter.h"
#include "ui/record_list.h"
#include "ui/session.h"

namespace business {

LineDialog* make_deposit_line_dialog(ui::Session& session, registry::Choosers& choosers, long long pzh,
                                     QWidget* parent) {
    return new DepositLineDialog(session, choosers, pzh, parent);
}

DepositWindow::DepositWindow(ui::Session& session, QWidget* parent)
    : BatchWindow(session, deposit_kind(), make_deposit_line_dialog, parent) {
    // The import of deposit lines is for SYSTEM only.
    QHBoxLayout* row = action_layout();
    // The spacing goes at this index and the widgets right after it, so the row reads spacing,
    // chooser, path, import button, then whatever item was last.
    const int at = row->count() - 1;  // before the closing stretch
    row->insertSpacing(at, 24);
    auto* choose = button("ButtonRPDRF", "选择导入文件", [this] { choose_import_file(); });
    import_file_ = new QLineEdit(this);
    import_file_->setObjectName("EditXZWJ");
    import_file_->setReadOnly(true);
    auto* import = button("ButtonDRJCYW", "导入缴存业务", [this] { import_lines(); });
    int i = at + 1;
    for (QWidget* w : std::initializer_list<QWidget*>{choose, import_file_, import}) {
        w->setEnabled(session_.state.is_system_user);
        row->insertWidget(i++, w);
    }
}

void DepositWindow::choose_import_file() {
    ui::FileChoice choice{msg::kImportFileCaption, msg::kImportFileFilter, "dbf", session_.state.data_root};
    if (auto path = session_.prompter.choose_file(choice)) import_file_->setText(QString::fromStdString(*path));
}

void DepositWindow::import_lines() {
    // With no batches listed there is no current batch, so no batch number is passed and
    // import_deposit_file decides what that means.
    const std::optional<long long> pzh = list().empty() ? std::nullopt : std::optional<long long>(current_pzh());
    switch (import_deposit_file(session_, pzh, import_file_->text().toStdString())) {
        case ImportOutcome::NoFile:
            // No usable file, so focus returns to the chooser button for another pick.
            findChild<QPushButton*>("ButtonRPDRF")->setFocus();
            break;
        case ImportOutcome::Done:
            // Reopens the list on the batch the lines went into, so the window shows its new
            // figures.
            reopen(std::int64_t(*pzh));
            break;
        case ImportOutcome::Refused:
            break;
    }
}

}  // namespace business
