/*
 * Adds the place part of a line-entry dialog to a grid. There are three typed name fields
 * (community, building, household), each with a "..." chooser button, plus display-only detail
 * fields filled from the registry. Leaving a name field looks the name up within the numbers
 * already held in xqbh_ and zbh_, then either fills the details or warns. The buttons chain
 * community to building, and on to household when household_asked_ is set. The building_chosen,
 * household_chosen and house_type_found signals let the dialog react. labels_ pairs each label
 * with its field so the labels follow their fields' enabled state and visibility.
 */
#include "business/voucher/place_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/format.h"
#include "business/voucher/entry_messages.h"
#include "business/voucher/line_items.h"
#include "business/voucher/line_place.h"
#include "registry/chooser_queries.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/entry_field.h"
#include "ui/focus_leave.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace business {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QString general(double v) { return q(palvor::format_general(v)); }

QLineEdit* shown(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Detail fields are filled by lookups and choosers, never typed, so they start disabled.
    e->setEnabled(false);
    return e;
}

QComboBox* shown_list(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const auto& i : items) c->addItem(q(i));
    c->setEnabled(false);
    return c;
}

QPushButton* dots(QWidget* parent, const char* name) {
    auto* b = new QPushButton("...", parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

}  // namespace

PlaceFields::PlaceFields(ui::Session& session, registry::Choosers& choosers, QWidget* cancel, QGridLayout* grid,
                         int row, QWidget* dialog)
    : QObject(dialog), session_(session), choosers_(choosers) {
    xqmc_ = ui::entry_field(dialog, "EditXQMC", "jbxx_xqxxk", "xqmc");
    xqdz_ = shown(dialog, "EditXQDZ");
    zmc_ = ui::entry_field(dialog, "EditZMC", "jbxx_zxxk", "zmc");
    zlx_ = shown_list(dialog, "ComboBoxZLX", {"高层", "多层"});
    zcs_ = shown(dialog, "EditZCS");
    slmj_ = shown(dialog, "EditSLMJ");
    sldj_ = shown(dialog, "EditSLDJ");
    slzje_ = shown(dialog, "EditSLZJE");
    hmc_ = ui::entry_field(dialog, "EditHMC", "jbxx_hxxk", "fhxm");
    dyh_ = shown(dialog, "EditDYH");
    cg_ = shown(dialog, "EditCG");
    sh_ = shown(dialog, "EditSH");
    hzxm_ = shown(dialog, "EditHZXM");
    hzzjlx_ = shown_list(dialog, "ComboBoxHZZJLX", id_type_items());
    hzzjh_ = shown(dialog, "EditHZZJH");
    jzmj_ = shown(dialog, "EditJZMJ");
    fgcbj_ = shown(dialog, "EditFGCBJ");
    dj_ = shown(dialog, "EditDJ");
    zj_ = shown(dialog, "EditZJ");
    xzxq_ = dots(dialog, "ButtonXZXQ");
    xzz_ = dots(dialog, "ButtonXZZ");
    xzh_ = dots(dialog, "ButtonXZH");

    // Each pair takes three grid columns. Logical column 0 uses grid columns 0–2 and column 1 uses
    // 3–5, with the button (if any) in the third. Rows run from `row` to `row + 9`.
    pair(grid, row, 0, "小区名称：", xqmc_, xzxq_);
    pair(grid, row, 1, "小区地址：", xqdz_);
    pair(grid, row + 1, 0, "幢名称：", zmc_, xzz_);
    pair(grid, row + 1, 1, "幢类型：", zlx_);
    pair(grid, row + 2, 0, "幢层数：", zcs_);
    pair(grid, row + 2, 1, "售楼面积：", slmj_);
    pair(grid, row + 3, 0, "售楼单价：", sldj_);
    pair(grid, row + 3, 1, "售楼总金额：", slzje_);
    pair(grid, row + 4, 0, "分户名称：", hmc_, xzh_);
    pair(grid, row + 4, 1, "单元号：", dyh_);
    pair(grid, row + 5, 0, "层高：", cg_);
    pair(grid, row + 5, 1, "室号：", sh_);
    pair(grid, row + 6, 0, "户主姓名：", hzxm_);
    pair(grid, row + 6, 1, "户主证件类型：", hzzjlx_);
    pair(grid, row + 7, 0, "户主证件号：", hzzjh_);
    pair(grid, row + 7, 1, "建筑面积：", jzmj_);
    pair(grid, row + 8, 0, "房改成本价：", fgcbj_);
    pair(grid, row + 8, 1, "单价：", dj_);
    pair(grid, row + 9, 0, "总价：", zj_);

    ui::Prompter& p = session_.prompter;
    ui::on_focus_leave(xqmc_, cancel, [this, &p] {
        bool ok = true;
        // ok starts true, so if the command fails inside run_command, leaving the field is still
        // accepted. Only a failed name lookup returns false.
        ui::run_command(p, [&] { ok = community_left(); });
        return ok;
    });
    ui::on_focus_leave(zmc_, cancel, [this, &p] {
        bool ok = true;
        ui::run_command(p, [&] { ok = building_left(); });
        return ok;
    });
    ui::on_focus_leave(hmc_, cancel, [this, &p] {
        bool ok = true;
        ui::run_command(p, [&] { ok = household_left(); });
        return ok;
    });
    connect(xzxq_, &QPushButton::clicked, this, [this, &p] { ui::run_command(p, [this] { choose_community(); }); });
    connect(xzz_, &QPushButton::clicked, this, [this, &p] { ui::run_command(p, [this] { choose_building(); }); });
    connect(xzh_, &QPushButton::clicked, this, [this, &p] { ui::run_command(p, [this] { choose_household(); }); });
}

void PlaceFields::pair(QGridLayout* grid, int row, int column, const char* label, QWidget* field, QWidget* button) {
    auto* l = new QLabel(QString::fromUtf8(label), field->parentWidget());
    l->setBuddy(field);
    labels_.push_back({l, field});
    grid->addWidget(l, row, column * 3, Qt::AlignRight);
    grid->addWidget(field, row, column * 3 + 1);
    if (button) grid->addWidget(button, row, column * 3 + 2);
    // The label starts greyed exactly when its field is disabled, as every detail field is here.
    l->setEnabled(field->isEnabled());
}

void PlaceFields::set_details_shown(bool shown) {
    // Only these detail widgets are hidden or shown. The name fields and the household's unit,
    // floor, room, owner and ID fields stay visible.
    for (QWidget* w : std::initializer_list<QWidget*>{xqdz_, zlx_, zcs_, slmj_, sldj_, slzje_, jzmj_, fgcbj_, dj_, zj_})
        for (auto& [label, field] : labels_)
            if (field == w) {
                label->setVisible(shown);
                field->setVisible(shown);
            }
}

void PlaceFields::sync_labels() {
    for (auto& [label, field] : labels_) label->setEnabled(field->isEnabled());
}

std::string PlaceFields::xqmc() const { return xqmc_->text().toStdString(); }
std::string PlaceFields::zmc() const { return zmc_->text().toStdString(); }
std::string PlaceFields::hmc() const { return hmc_->text().toStdString(); }

// The community and building fields and their buttons share one switch, and the household field
// and its button have their own. Labels are then brought into line.
void PlaceFields::set_enabled(bool names, bool household) {
    for (QWidget* w : {static_cast<QWidget*>(xqmc_), static_cast<QWidget*>(xzxq_), static_cast<QWidget*>(zmc_),
                       static_cast<QWidget*>(xzz_)})
        w->setEnabled(names);
    hmc_->setEnabled(household);
    xzh_->setEnabled(household);
    sync_labels();
}

void PlaceFields::clear_community() {
    xqbh_ = 0;
    xqmc_->clear();
    xqdz_->clear();
}

void PlaceFields::clear_building() {
    zbh_ = 0;
    zmc_->clear();
    zlx_->setCurrentIndex(0);
    // Numeric details reset to "0" rather than empty, matching how filled values are shown.
    for (QLineEdit* e : {zcs_, slmj_, sldj_, slzje_}) e->setText("0");
}

void PlaceFields::clear_household() {
    for (QLineEdit* e : {hmc_, dyh_, cg_, sh_, hzxm_, hzzjh_}) e->clear();
    hzzjlx_->setCurrentIndex(0);
    for (QLineEdit* e : {jzmj_, fgcbj_, dj_, zj_}) e->setText("0");
}

void PlaceFields::show_community(const registry::CommunityResult& c) {
    xqbh_ = c.xzxq_xqbh;
    xqmc_->setText(q(c.xzxq_xqmc));
    xqdz_->setText(q(c.xzxq_xqdz));
}

void PlaceFields::show_building(const registry::BuildingResult& b) {
    zbh_ = b.xzz_zbh;
    zmc_->setText(q(b.xzz_zmc));
    // findText gives -1 for a type not in the list, which leaves the combo with no current item.
    zlx_->setCurrentIndex(zlx_->findText(q(b.xzz_zlx)));
    zcs_->setText(QString::number(b.xzz_zcs));
    slmj_->setText(general(b.xzz_slzmj));
    sldj_->setText(general(b.xzz_sldj));
    slzje_->setText(general(b.xzz_slzje));
}

void PlaceFields::show_household(const registry::HouseholdResult& h) {
    hmc_->setText(q(h.xzh_fhxm));
    dyh_->setText(q(h.xzh_dyh));
    cg_->setText(q(h.xzh_cg));
    sh_->setText(q(h.xzh_fh));
    hzxm_->setText(q(h.xzh_hzxm));
    hzzjlx_->setCurrentIndex(hzzjlx_->findText(q(h.xzh_hzzjlx)));
    hzzjh_->setText(q(h.xzh_hzzjh));
    jzmj_->setText(general(h.xzh_jzmj));
    fgcbj_->setText(general(h.xzh_fgcbj));
    dj_->setText(general(h.xzh_dj));
    zj_->setText(general(h.xzh_zj));
}

void PlaceFields::show_numbers(long long xqbh, long long zbh, long long hbh) {
    // All three parts are cleared first, so a number the registry does not know leaves its fields
    // empty rather than showing stale values. No signal is emitted here.
    clear_community();
    clear_building();
    clear_household();
    if (auto c = registry::read_community_result(session_.db, xqbh)) show_community(*c);
    if (auto b = registry::read_building_result(session_.db, zbh)) show_building(*b);
    if (auto h = registry::read_household_result(session_.db, hbh)) show_household(*h);
}

bool PlaceFields::community_left() {
    if (xqmc_->text().isEmpty()) {
        clear_community();
        return true;
    }
    // An unknown name is refused with a warning, and the typed text and earlier number stay as
    // they were.
    auto c = community_named(session_.db, xqmc());
    if (!c) {
        session_.prompter.warn(msg::kCaptionError, msg::kNoCommunityName);
        return false;
    }
    show_community(*c);
    return true;
}

bool PlaceFields::building_left() {
    if (zmc_->text().isEmpty()) {
        clear_building();
        return true;
    }
    // The building name is looked up within xqbh_, the community currently held. If none is held,
    // xqbh_ is 0.
    auto b = building_named(session_.db, xqbh_, zmc());
    if (!b) {
        session_.prompter.warn(msg::kCaptionError, msg::kNoBuildingName);
        return false;
    }
    show_building(*b);
    return true;
}

bool PlaceFields::household_left() {
    if (hmc_->text().isEmpty()) {
        clear_household();
        // An empty household still reports a house type: the first entry of house_type_items(), as
        // a default.
        emit house_type_found(q(house_type_items()[0]));
        return true;
    }
    auto h = household_named(session_.db, xqbh_, zbh_, hmc());
    if (!h) {
        session_.prompter.warn(msg::kCaptionError, msg::kNoHouseholdName);
        return false;
    }
    show_household(*h);
    emit house_type_found(q(h->xz_fwlx));
    return true;
}

void PlaceFields::choose_community() {
    auto got = choosers_.community({"SELECT * FROM jbxx_xqxxk ORDER BY " + community_order_});
    // An empty table is reported as an error. A chooser closed without a choice just returns. A
    // choice fills the fields and chains on to choosing a building in the new community.
    if (got.outcome == registry::Chosen::NoRows) {
        session_.prompter.error(msg::kCaptionHint, msg::kNoCommunities);
        return;
    }
    if (!got.chosen()) return;
    show_community(got.result);
    choose_building();
}

void PlaceFields::choose_building() {
    auto got = choosers_.building({"SELECT * FROM jbxx_zxxk WHERE xqbh = ?1 ORDER BY zbh", {std::int64_t(xqbh_)}});
    if (got.outcome == registry::Chosen::NoRows) {
        session_.prompter.error(msg::kCaptionHint, msg::kNoBuildings);
        return;
    }
    if (!got.chosen()) return;
    show_building(got.result);
    emit building_chosen();
    // After a building is chosen, the chain goes on to a household only when household_asked_ is
    // set.
    if (household_asked_) choose_household();
}

void PlaceFields::choose_household() {
    auto got = choosers_.household({"SELECT * FROM jbxx_hxxk WHERE xqbh = ?1 AND zbh = ?2 ORDER BY hbh",
                                    {std::int64_t(xqbh_), std::int64_t(zbh_)}});
    if (got.outcome == registry::Chosen::NoRows) {
        session_.prompter.error(msg::kCaptionHint, msg::kNoHouseholds);
        return;
    }
    if (!got.chosen()) return;
    show_household(got.result);
    // The house type is signalled before household_chosen, so a handler of household_chosen
    // already sees the updated type.
    emit house_type_found(q(got.result.xz_fwlx));
    emit household_chosen();
}

}  // namespace business
