#pragma once
// What the lines window asks of a kind's line entry dialog: preset for 新增 (a series of lines
// until 取消) or for one line of the 修改 walk, and afterwards whether to go on and which line was
// saved last. Each kind's dialog derives from it; the kind's windows are given the maker.
#include <QDialog>
#include <functional>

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
    using QDialog::QDialog;

    // 新增: the next line's proposal, an empty place and account, the control states.
    virtual void preset_create() = 0;
    // 修改: line `ywxh` of the batch; false when there is no such line.
    virtual bool preset_modify(long long ywxh) = 0;

    // False once the dialog was left with 取消.
    bool keep_going() const { return keep_going_; }
    // The line last saved (0 before any).
    long long last_saved() const { return last_saved_; }

protected:
    bool keep_going_ = true;
    long long last_saved_ = 0;
};

using LineDialogMaker = std::function<LineDialog*(ui::Session&, registry::Choosers&, long long pzh, QWidget* parent)>;

}  // namespace business
