#pragma once
// The base of the registry's list windows: a sort choice (ComboBoxIndex), the record list with
// its count, the standard buttons (新增 修改 删除 查找 首记录 尾记录 预览 打印 退出), each run
// through the command runner; the unit's identity is loaded when the window opens, and adding,
// changing and deleting are refused until the centre's data has been received. A window fills
// in the query, the flows and the report; rows it adds (a receive row) go below the grid.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/sql_value.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace ui {

class RecordList;
struct Session;
namespace report {
class PagedListReport;
}

class ListWindow : public QWidget {
    Q_OBJECT
public:
    ~ListWindow() override;

    RecordList& list() { return *list_; }
    int sort_index() const;
    // Opens the list again for the current sort, on `keep` where it exists.
    void reopen(const SqlValue& keep = {});

protected:
    ListWindow(Session& session, const char* object_name, const char* title, std::string key_column,
               std::vector<std::string> sort_captions, QWidget* parent);
    // Call at the end of the derived constructor: loads the identity and opens the list.
    void start();

    // The list query for a sort index.
    virtual std::string list_sql(int sort) const = 0;
    virtual SqlValues list_params(int) const { return {}; }
    // The flows of the buttons. add/modify/remove run only after the received check, and
    // modify/remove only on a non-empty list.
    virtual void add() = 0;
    virtual void modify() = 0;
    virtual void remove() = 0;
    virtual void search() = 0;
    virtual std::unique_ptr<report::PagedListReport> make_report() = 0;

    // A button that runs `action` through the command runner.
    QPushButton* button(const char* name, const char* caption, std::function<void()> action);
    // Runs a command: an error is shown and the window stays as it was.
    bool run(const std::function<void()>& command);
    // True (after its message) while the centre's data has not all been received.
    bool refuse_before_receiving();
    // Rows placed between the grid and the buttons (e.g. a receive row).
    void add_row(QWidget* row);
    // A row placed above the sort choice (e.g. the community a list is filtered by).
    void add_top_row(QWidget* row);
    // False disables 新增, 修改 and 删除 whatever the list holds (a list of all communities).
    void set_changes_allowed(bool allowed);
    // Hides 新增, 修改 and 删除 for good (a list that is only read).
    void hide_edit_buttons();

    Session& session_;

private:
    void print_or_preview(bool preview);
    void enable_changes();

    RecordList* list_;
    QComboBox* sort_;
    QVBoxLayout* layout_;
    QPushButton* insert_;
    QPushButton* modify_;
    QPushButton* delete_;
    bool changes_allowed_ = true;
};

}  // namespace ui
