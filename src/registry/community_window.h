#pragma once
// "小区信息录入窗口": the list of communities with sorting, search, add, modify, delete, the
// printed list and the reception of the centre's community file.
#include <functional>

#include "registry/community_edit_dialog.h"
#include "registry/community_registry.h"
#include "ui/list_window.h"

namespace registry {

class CommunityWindow : public ui::ListWindow {
    Q_OBJECT
public:
    explicit CommunityWindow(ui::Session& session, QWidget* parent = nullptr);

    // How the add/modify window is shown; tests replace the modal loop with a script.
    void set_edit_runner(std::function<void(CommunityEditDialog&)> run) { run_edit_ = std::move(run); }
    CommunitySort sort() const { return CommunitySort(sort_index()); }

protected:
    std::string list_sql(int sort) const override;
    void add() override;
    void modify() override;
    void remove() override;
    void search() override;
    std::unique_ptr<ui::report::PagedListReport> make_report() override;

private:
    CommunityRegistry registry_;
    CommunityEditState edit_state_;
    CommunityEditDialog* edit_;
    std::function<void(CommunityEditDialog&)> run_edit_;
    ui::SqlValue keep_;  // the row shown when a reception was confirmed
};

}  // namespace registry
