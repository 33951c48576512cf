#pragma once
// "帐户信息录入窗口": the deposit accounts filtered by type, state and category (rgZHLX, rgZHZT,
// rgZHLB), sorted by one of ten keys, searched, printed, and replaced by the centre's account
// file. Read only: accounts are not added, changed or deleted here.
#include "registry/account_registry.h"
#include "ui/list_window.h"

class QButtonGroup;

namespace registry {

class AccountWindow : public ui::ListWindow {
    Q_OBJECT
public:
    explicit AccountWindow(ui::Session& session, QWidget* parent = nullptr);

    AccountSort sort() const { return AccountSort(sort_index()); }
    // The filter the three radio groups choose.
    AccountFilter filter() const;

protected:
    std::string list_sql(int sort) const override;
    ui::SqlValues list_params(int sort) const override;
    void add() override {}
    void modify() override {}
    void remove() override {}
    void search() override;
    std::unique_ptr<ui::report::PagedListReport> make_report() override;

private:
    QWidget* radio_group(const char* name, const char* label, const std::vector<std::string>& items,
                         QButtonGroup*& group);
    QButtonGroup* type_ = nullptr;
    QButtonGroup* state_ = nullptr;
    QButtonGroup* category_ = nullptr;
};

}  // namespace registry
