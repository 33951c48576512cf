#pragma once
// The lines window of a voucher kind ("缴存业务明细管理窗口（小流水帐管理）", "支取业务明细管理窗口…"):
// the lines of one batch under the batch's header and its posting state, filtered by the kind's
// radio groups (the choice is kept for the next opening), in the kind's orders, with the actual
// total of the listed lines (red when it is not the planned total), 新增 and 修改 through the
// kind's line dialog, 删除, 查找 and the printed list. A posted batch is read only. Closing the
// window stores the batch's actual total and line count.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "business/voucher/line_dialog.h"
#include "business/voucher/lines.h"
#include "registry/choosers.h"
#include "ui/list_window.h"

class QLabel;
class QLineEdit;

namespace business {

class LinesWindow : public ui::ListWindow {
    Q_OBJECT
public:
    LinesWindow(ui::Session& session, const VoucherKind& kind, LineDialogMaker line_dialog, long long pzh,
                QWidget* parent = nullptr);

    long long pzh() const { return batch_.pzh; }
    int sort() const { return sort_index(); }
    const VoucherKind& kind() const { return kind_; }
    const LineFilter& filter() const;

    // The choosers the entry dialog uses (the program's dialogs unless a test gives others) and
    // how the prepared dialog is shown (exec() unless a test drives it).
    void set_choosers(registry::Choosers& choosers) { choosers_ = &choosers; }
    void set_dialog_runner(std::function<void(LineDialog&)> run) { run_dialog_ = std::move(run); }

protected:
    std::string list_sql(int sort) const override;
    ui::SqlValues list_params(int sort) const override;
    void add() override;
    void modify() override;
    void remove() override;
    void search() override;
    std::unique_ptr<ui::report::PagedListReport> make_report() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* header_row();
    QWidget* filter_rows();
    QWidget* total_row();
    QWidget* radio_group(std::size_t group);
    void show_totals();
    LineDialog& line_dialog();

    const VoucherKind& kind_;
    LineDialogMaker make_dialog_;
    BatchHeader batch_;
    QLabel* total_label_ = nullptr;
    QLineEdit* total_ = nullptr;
    bool totals_stored_ = false;
    std::unique_ptr<registry::Choosers> own_choosers_;
    registry::Choosers* choosers_ = nullptr;
    LineDialog* dialog_ = nullptr;
    std::function<void(LineDialog&)> run_dialog_;
};

// Opens the lines of batch `pzh` over `parent` and returns when the user has closed them (the
// batch's totals are stored by then). The batch window's 小流水明细帐管理 and double click.
void open_lines_window(ui::Session& session, const VoucherKind& kind, LineDialogMaker line_dialog, long long pzh,
                       QWidget* parent);

}  // namespace business
