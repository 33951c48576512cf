#pragma once
// "单位登记信息录入窗口": the unit's registration row, viewed or edited (never its number or name),
// its printed form, and the reception of the centre's registration file, after which the
// program ends (program_end_requested) so that it starts again as the received unit.
#include <QWidget>
#include <map>
#include <string>

#include "registry/unit_registration.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
struct Session;
}
namespace exchange {
class ReceiveRow;
}

namespace registry {

class UnitRegistrationWindow : public QWidget {
    Q_OBJECT
public:
    explicit UnitRegistrationWindow(ui::Session& session, QWidget* parent = nullptr);
    bool editing() const { return editing_; }

signals:
    // The registration data has been received: the main window closes without its question.
    void program_end_requested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit(const char* name, const char* column);
    QComboBox* combo(const char* name, const char* column, const std::vector<std::string>& items);
    void reload();
    void show_record();
    UnitRecord read_controls() const;
    bool changed() const { return editing_ && read_controls() != shown_; }
    void set_editing(bool on);
    void modify();
    // False when refused (its message shown, still editing).
    bool save();
    void cancel();
    void recompose_nature();
    void pick_date();
    void preview_or_print(bool preview);

    ui::Session& session_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, QComboBox*> combos_;
    std::map<std::string, QCheckBox*> checks_;
    UnitRecord loaded_;  // the row as read (blank when the table is empty)
    UnitRecord shown_;   // what the controls showed when editing began
    bool editing_ = false;
    QPushButton* modify_;
    QPushButton* save_;
    QPushButton* cancel_;
    QPushButton* preview_;
    QPushButton* print_;
    exchange::ReceiveRow* receive_;
};

}  // namespace registry
