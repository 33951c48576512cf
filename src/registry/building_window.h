#pragma once
// "幢信息录入窗口": the buildings of one community (or of all, read only) with sorting, search,
// add, modify, delete, the printed list and the reception of the centre's building file.
#include <functional>

#include "registry/building_edit_dialog.h"
#include "registry/building_registry.h"
#include "ui/list_window.h"

namespace registry {

class CommunityChoice;

class BuildingWindow : public ui::ListWindow {
    Q_OBJECT
public:
    explicit BuildingWindow(ui::Session& session, QWidget* parent = nullptr);
    ~BuildingWindow() override;

    // How the add/modify window is shown; tests replace the modal loop with a script.
    void set_edit_runner(std::function<void(BuildingEditDialog&)> run) { run_edit_ = std::move(run); }
    BuildingSort sort() const { return BuildingSort(sort_index()); }
    // The community listed; kAllCommunities for all.
    long long community() const { return xqbh_; }

protected:
    std::string list_sql(int sort) const override;
    ui::SqlValues list_params(int sort) const override;
    void add() override;
    void modify() override;
    void remove() override;
    void search() override;
    std::unique_ptr<ui::report::PagedListReport> make_report() override;

private:
    // The community chosen (by name or number): list it from its first row.
    void community_changed();

    BuildingRegistry registry_;
    BuildingEditState edit_state_;
    BuildingEditDialog* edit_;
    CommunityChoice* choice_;
    long long xqbh_ = kAllCommunities;
    std::function<void(BuildingEditDialog&)> run_edit_;
    ui::SqlValue keep_;  // the row shown when a reception was confirmed
};

}  // namespace registry
