#pragma once
// Where a line belongs, as the line entry dialogs (deposit, withdrawal) show it: community,
// building and household names with their "..." choosers and the details read from the registry
// (display only). A name typed is looked up on leaving its field and rewritten as stored, or
// refused with its message and the focus back; the checks are skipped while the focus goes to
// the dialog's cancel button. The community chooser goes on with the building chooser, and that
// with the household chooser while households are asked for.
#include <QObject>
#include <string>
#include <vector>

#include "registry/choosers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;
class QWidget;

namespace ui {
struct Session;
}

namespace business {

class PlaceFields : public QObject {
    Q_OBJECT
public:
    // The controls are children of `dialog`, laid out in `grid` from row `row` on (rows()
    // rows), label and field pairs in two columns.
    PlaceFields(ui::Session& session, registry::Choosers& choosers, QWidget* cancel, QGridLayout* grid, int row,
                QWidget* dialog);
    static constexpr int rows() { return 10; }

    std::string xqmc() const;
    std::string zmc() const;
    std::string hmc() const;
    long long xqbh() const { return xqbh_; }
    long long zbh() const { return zbh_; }

    // Whether the household is asked for (到户): its name and chooser enabled, its chooser following
    // the building chooser.
    void set_household_asked(bool asked) { household_asked_ = asked; }
    // Names and choosers: community and building together, household on its own.
    void set_enabled(bool names, bool household);
    // The withdrawal entry shows no community address, no building details and no household
    // areas or prices, and lists the community chooser by number.
    void set_details_shown(bool shown);
    void set_community_order(std::string order_by) { community_order_ = std::move(order_by); }

    void clear_community();
    void clear_building();
    void clear_household();
    void show_community(const registry::CommunityResult& c);
    void show_building(const registry::BuildingResult& b);
    void show_household(const registry::HouseholdResult& h);
    // The modify walk: the place of a stored line by its numbers (a missing row shows empty).
    void show_numbers(long long xqbh, long long zbh, long long hbh);

    // The three choosers, as the "..." buttons run them.
    void choose_community();
    void choose_building();
    void choose_household();

    QLineEdit* community_edit() const { return xqmc_; }
    QLineEdit* building_edit() const { return zmc_; }
    QLineEdit* household_edit() const { return hmc_; }

signals:
    // The household's house type, or "房改房" when the household name was emptied.
    void house_type_found(const QString& fwlx);
    // A building or household picked with its chooser.
    void building_chosen();
    void household_chosen();

private:
    bool community_left();
    bool building_left();
    bool household_left();
    void pair(QGridLayout* grid, int row, int column, const char* label, QWidget* field, QWidget* button = nullptr);
    void sync_labels();

    ui::Session& session_;
    registry::Choosers& choosers_;
    long long xqbh_ = 0, zbh_ = 0;
    bool household_asked_ = false;
    std::string community_order_ = "xqmc_px, xqbh";
    QLineEdit *xqmc_, *xqdz_, *zmc_, *zcs_, *slmj_, *sldj_, *slzje_;
    QComboBox *zlx_, *hzzjlx_;
    QLineEdit *hmc_, *dyh_, *cg_, *sh_, *hzxm_, *hzzjh_, *jzmj_, *fgcbj_, *dj_, *zj_;
    QPushButton *xzxq_, *xzz_, *xzh_;
    std::vector<std::pair<QLabel*, QWidget*>> labels_;
};

}  // namespace business
