#pragma once
// "户信息录入窗口": the households of a community and building, joined with their building and
// community names; sorting, search, add, modify, delete and the printed list.
#include <functional>

#include "registry/household_edit_dialog.h"
#include "registry/household_registry.h"
#include "ui/list_window.h"

class QComboBox;
class QLineEdit;

namespace registry {

class CommunityChoice;

class HouseholdWindow : public ui::ListWindow {
    Q_OBJECT
public:
    explicit HouseholdWindow(ui::Session& session, QWidget* parent = nullptr);

    // How the add/modify window is shown; tests replace the modal loop with a script.
    void set_edit_runner(std::function<void(HouseholdEditDialog&)> run) { run_edit_ = std::move(run); }
    HouseholdSort sort() const { return HouseholdSort(sort_index()); }
    const HouseholdFilter& filter() const { return filter_; }

protected:
    std::string list_sql(int sort) const override;
    ui::SqlValues list_params(int sort) const override;
    void add() override;
    void modify() override;
    void remove() override;
    void search() override;
    std::unique_ptr<ui::report::PagedListReport> make_report() override;

private:
    QWidget* building_row();
    // 选择接收文件名称, the chosen file and 接收户信息 (the centre's household database).
    QWidget* receive_row();
    // Fills the building list: every building (by name when the window opens, by number for
    // "所有下属小区") or the chosen community's.
    void fill_buildings(bool by_name);
    void select_typed_building();
    // Resolves the community and building numbers into their fields and lists again.
    void refresh(const ui::SqlValue& keep = {});

    HouseholdRegistry registry_;
    HouseholdEditState edit_state_;
    HouseholdEditDialog* edit_;
    std::function<void(HouseholdEditDialog&)> run_edit_;
    CommunityChoice* community_;
    QLineEdit* zbh_;
    QComboBox* buildings_;
    QLineEdit* building_count_;
    HouseholdFilter filter_;
    QLineEdit* file_;
    ui::SqlValue keep_;  // the row shown when a reception was confirmed
};

}  // namespace registry
