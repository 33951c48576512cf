#pragma once
// What the lines window asks of a kind's line entry dialog, and what every such dialog shares:
// preset for 新增 (a series of lines until 取消) or for one line of the 修改 walk, and afterwards
// whether to go on and which line was saved last; the label and field pairs of its grid, its date
// fields (a double click opens the date dialog), and a refusal shown with the focus on its field.
// Each kind's dialog derives from it; the kind's windows are given the maker.
#include <QDialog>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "business/voucher/line_refusal.h"

class QGridLayout;
class QLabel;
class QLineEdit;

namespace registry {
class Choosers;
}
namespace ui {
struct Session;
}

namespace business {

class LineDialog : public QDialog {
    Q_OBJECT
public:
    LineDialog(ui::Session& session, QWidget* parent);

    // 新增: the next line's proposal, an empty place and account, the control states.
    virtual void preset_create() = 0;
    // 修改: line `ywxh` of the batch; false when there is no such line.
    virtual bool preset_modify(long long ywxh) = 0;

    // False once the dialog was left with 取消.
    bool keep_going() const { return keep_going_; }
    // The line last saved (0 before any).
    long long last_saved() const { return last_saved_; }

protected:
    // A label and its field (and button) in column `column` (0 or 1) of row `row`.
    void pair(QGridLayout* grid, int row, int column, const char* label, QWidget* field, QWidget* button = nullptr);
    // Labels follow their fields' enabled state.
    void sync_labels();
    void date_fields(std::vector<QLineEdit*> dates);
    // The refusal's message, then the focus on the field it names (none for fields not in `fields`).
    void show_refusal(const LineRefusal& r, const std::map<LineRefusal::Field, QWidget*>& fields);
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool keep_going_ = true;
    long long last_saved_ = 0;
    std::vector<std::pair<QLabel*, QWidget*>> labels_;

private:
    ui::Session& line_session_;
    std::vector<QLineEdit*> dates_;
};

using LineDialogMaker = std::function<LineDialog*(ui::Session&, registry::Choosers&, long long pzh, QWidget* parent)>;

}  // namespace business
