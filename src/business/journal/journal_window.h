#pragma once
// "接收业务流水窗口": the centre's business journal, filtered by account level, state, category
// and business type, in ten orders, with search, the printed list and the reception of the
// centre's journal file. The journal is read only: 新增, 修改 and 删除 are never shown.
#include <optional>
#include <string>
#include <vector>

#include "business/journal/journal_list.h"
#include "store/code_tables.h"
#include "ui/list_window.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;

namespace business {

class JournalWindow : public ui::ListWindow {
    Q_OBJECT
public:
    explicit JournalWindow(ui::Session& session, QWidget* parent = nullptr);

    JournalSort sort() const { return JournalSort(sort_index()); }
    const JournalFilter& filter() const { return filter_; }

protected:
    std::string list_sql(int sort) const override;
    ui::SqlValues list_params(int sort) const override;
    void add() override {}
    void modify() override {}
    void remove() override {}
    void search() override;
    std::unique_ptr<ui::report::PagedListReport> make_report() override;

private:
    QGroupBox* radio_group(const char* name, const char* title, const std::vector<std::string>& items, int* target);
    QWidget* filter_rows();
    void fill_business_types();
    void code_chosen(int index);
    void name_chosen(int index);
    std::optional<long long> current_zlsh();
    // Lists again for the filter and order, on entry `keep` while it is still listed.
    void refresh(std::optional<long long> keep);
    void show_entry(long long zlsh);

    JournalFilter filter_;
    std::vector<store::CodeName> by_code_, by_name_;
    QComboBox* codes_ = nullptr;
    QComboBox* names_ = nullptr;
};

}  // namespace business
