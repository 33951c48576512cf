/*
 * Tests the chooser dialogs that DialogChoosers hands out. Each fills its list from a query, shows
 * its columns under fixed captions, and returns Chosen::Row with the chosen record's fields.
 * Cancel, the close box or OK on an empty list give Chosen::Nothing, and a query with no rows
 * gives Chosen::NoRows without showing anything. Fixture::drive swaps the modal loop for a script
 * and counts showings. The account chooser is further filtered by preset names and by radio
 * groups, and each change updates its count field EditZJL.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "chooser_fixture.h"
#include "registry/dialog_choosers.h"
#include "support/modal_driver.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

using registry::AccountPreset;
using registry::ChooserDialog;
using registry::ChooserKind;
using registry::Chosen;
using registry::DialogChoosers;
using testing_support::ChooserData;
using testing_support::child;
using testing_support::click;
using testing_support::text;

namespace {

struct Fixture {
    ChooserData data;
    DialogChoosers choosers{data.root.session, nullptr};
    int showings = 0;

    // Each showing runs `script` on the prepared dialog instead of a modal loop.
    void drive(std::function<void(ChooserDialog&)> script) {
        choosers.set_runner([this, script](ChooserDialog& d) {
            ++showings;
            script(d);
        });
    }
};

// Captions are read in visual order, mapping each visual position to its logical column, so moved
// columns are reported where they appear.
std::vector<std::string> captions(ChooserDialog& d) {
    QHeaderView* header = d.list().grid()->horizontalHeader();
    std::vector<std::string> out;
    for (int v = 0; v < header->count(); ++v)
        out.push_back(d.list().model().headerData(header->logicalIndex(v), Qt::Horizontal).toString().toStdString());
    return out;
}

// A missing button marks the test failed but lets it go on, returning null.
QRadioButton* radio(QWidget* d, const char* group, const char* caption) {
    for (auto* r : child<QGroupBox>(d, group)->findChildren<QRadioButton*>())
        if (r->text() == QString::fromUtf8(caption)) return r;
    ADD_FAILURE() << group << " " << caption;
    return nullptr;
}

// Preset for the household accounts of 1幢 in 阳光小区 with state 定期; which household is left to each
// caller.
AccountPreset building_preset() {
    AccountPreset p;
    p.community_names = {"阳光小区", "幸福家园"};
    p.building_names = {"1幢", "2幢"};
    p.household_names = {"1-1-101", "1-1-102"};
    p.community = "阳光小区";
    p.building = "1幢";
    p.type = "到户";
    p.state = "定期";
    return p;
}

}  // namespace

TEST(ChooserDialogs, ARealModalChooserReturnsTheRowChosenWithOk) {
    Fixture f;
    std::string title;
    testing_support::ModalDriver driver(
        [&](QWidget* w) {
            title = w->windowTitle().toStdString();
            auto* d = static_cast<ChooserDialog*>(w);
            // Row 1 in xqbh order is community 2, 幸福家园.
            d->list().model().set_current_row(1);
            click(w, "ButtonOk");
        },
        "TfrmXZXQ");
    auto got = f.choosers.community({"SELECT * FROM jbxx_xqxxk ORDER BY xqbh"});
    EXPECT_TRUE(driver.fired());
    EXPECT_EQ(title, "选择小区名称窗口");
    ASSERT_EQ(got.outcome, Chosen::Row);
    EXPECT_EQ(got.result.xzxq_xqbh, 2);
    EXPECT_EQ(got.result.xzxq_xqmc, "幸福家园");
}

TEST(ChooserDialogs, EachShowsItsColumnsInOrderWithItsCaptions) {
    Fixture f;
    struct Case {
        ChooserKind kind;
        const char* sql;
        std::vector<std::string> captions;
    } cases[] = {
        {ChooserKind::Community, "SELECT * FROM jbxx_xqxxk", {"小区编号", "小区名称", "小区地址"}},
        {ChooserKind::Building,
         "SELECT * FROM jbxx_zxxk",
         {"幢编号", "幢名称", "幢类型", "幢层数", "售楼总面积", "售楼单价", "售楼总金额"}},
        {ChooserKind::Household,
         "SELECT * FROM jbxx_hxxk",
         {"户编号", "户名称", "单元号", "层高", "室号", "户主姓名", "户主证件类型", "户主证件号", "建筑面积", "房改成本价",
          "单价", "总价"}},
    };
    // dialog(kind) returns the dialog without showing it, so open_list can be called and checked
    // directly.
    for (const auto& c : cases) {
        ChooserDialog& d = f.choosers.dialog(c.kind);
        d.open_list({c.sql});
        EXPECT_EQ(captions(d), c.captions) << registry::chooser_name(c.kind);
        EXPECT_EQ(d.objectName().toStdString(), registry::chooser_name(c.kind));
    }
    f.drive([](ChooserDialog& d) {
        EXPECT_EQ(captions(d), (std::vector<std::string>{"帐户编号", "帐户帐号", "存款类型", "存款状态", "存款类别",
                                                         "单位初存依据", "个人初存依据", "单位比例", "个人比例",
                                                         "个人比例（单位）", "帐户余额", "房屋类型"}));
        EXPECT_EQ(d.windowTitle().toStdString(), "选择存款账户窗口");
    });
    // The account chooser is reached through the runner, so its checks run inside drive's script.
    f.choosers.account({});
    EXPECT_EQ(f.showings, 1);
}

TEST(ChooserDialogs, DoubleClickChoosesLikeOk) {
    Fixture f;
    f.drive([](ChooserDialog& d) {
        d.show();
        QTableView* grid = d.list().grid();
        // Row 1 of community 1's buildings in zbh order is building 2, the 多层 one.
        const QRect cell = grid->visualRect(d.list().model().index(1, 1));
        // A real double click: press and release, then the double-click event.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    auto got = f.choosers.building({"SELECT * FROM jbxx_zxxk WHERE xqbh = ?1 ORDER BY zbh", {std::int64_t(1)}});
    ASSERT_EQ(got.outcome, Chosen::Row);
    EXPECT_EQ(got.result.xzz_zbh, 2);
    EXPECT_EQ(got.result.xzz_zlx, "多层");
}

TEST(ChooserDialogs, CancelOrTheCloseBoxChoosesNothingWhateverIsHighlighted) {
    Fixture f;
    const registry::ChooserQuery query{"SELECT * FROM jbxx_hxxk ORDER BY hbh"};
    f.drive([](ChooserDialog& d) {
        // Row 2 is highlighted, yet cancel must return nothing.
        d.list().model().set_current_row(2);
        click(&d, "ButtonCancel");
    });
    EXPECT_EQ(f.choosers.household(query).outcome, Chosen::Nothing);
    f.drive([](ChooserDialog& d) {
        d.show();
        d.list().model().set_current_row(1);
        d.close();
    });
    auto got = f.choosers.household(query);
    EXPECT_EQ(got.outcome, Chosen::Nothing);
    // An unchosen result keeps household number 0.
    EXPECT_EQ(got.result.xzh_hbh, 0);
    EXPECT_EQ(f.showings, 2);
}

TEST(ChooserDialogs, AnEmptyListIsNeverShown) {
    Fixture f;
    f.drive([](ChooserDialog& d) { click(&d, "ButtonOk"); });
    // Building 3 has no households, so nothing is shown.
    EXPECT_EQ(f.choosers.household({"SELECT * FROM jbxx_hxxk WHERE zbh = ?1", {std::int64_t(3)}}).outcome,
              Chosen::NoRows);
    AccountPreset sealed;
    // No seeded account has the state 封存.
    sealed.state = "封存";
    EXPECT_EQ(f.choosers.account(sealed).outcome, Chosen::NoRows);
    EXPECT_EQ(f.showings, 0);
}

TEST(AccountChooserDialog, ShowsThePresetSwitchedOffAndChoosesARow) {
    Fixture f;
    AccountPreset p = building_preset();
    p.household = "1-1-101";
    p.names_enabled = p.choices_enabled = false;
    f.drive([](ChooserDialog& d) {
        EXPECT_EQ(child<QComboBox>(&d, "ComboBoxXQMC")->currentText().toStdString(), "阳光小区");
        EXPECT_EQ(child<QComboBox>(&d, "ComboBoxHMC")->currentText().toStdString(), "1-1-101");
        EXPECT_TRUE(radio(&d, "rgZHLX", "到户")->isChecked());
        EXPECT_TRUE(radio(&d, "rgZHZT", "定期")->isChecked());
        EXPECT_TRUE(radio(&d, "rgZHLB", "全部存款")->isChecked());
        for (const char* name : {"ComboBoxXQMC", "ComboBoxZMC", "ComboBoxHMC"})
            EXPECT_FALSE(child<QWidget>(&d, name)->isEnabled()) << name;
        for (const char* name : {"rgZHLX", "rgZHZT", "rgZHLB"}) EXPECT_FALSE(child<QWidget>(&d, name)->isEnabled()) << name;
        // After the preset filters, accounts 0 and 9 of 1-1-101 remain.
        EXPECT_EQ(text(&d, "EditZJL"), "2");  // 0 and 9, in key order
        // The last row in key order is account 9, the one given a balance.
        d.list().model().last();
        click(&d, "ButtonOk");
    });
    auto got = f.choosers.account(p);
    ASSERT_TRUE(got.chosen());
    EXPECT_EQ(got.result.xzzh_zhbh, 9);
    EXPECT_DOUBLE_EQ(got.result.xzzh_ye, 1000.3);
}

TEST(AccountChooserDialog, FollowsEveryChangeAndOkOnAnEmptyListChoosesNothing) {
    Fixture f;
    std::vector<std::string> counts;
    f.drive([&](ChooserDialog& d) {
        counts.push_back(text(&d, "EditZJL"));  // the whole building's fixed household accounts
        radio(&d, "rgZHLB", "一年定期")->click();
        counts.push_back(text(&d, "EditZJL"));
        child<QComboBox>(&d, "ComboBoxHMC")->setCurrentIndex(1);  // 1-1-102 has a five-year one only
        counts.push_back(text(&d, "EditZJL"));
        radio(&d, "rgZHZT", "全部")->click();
        counts.push_back(text(&d, "EditZJL"));
        radio(&d, "rgZHLX", "全部")->click();  // names no longer filter
        counts.push_back(text(&d, "EditZJL"));
        radio(&d, "rgZHLB", "五年定期")->click();
        radio(&d, "rgZHZT", "活期")->click();
        counts.push_back(text(&d, "EditZJL"));
        click(&d, "ButtonOk");
    });
    auto got = f.choosers.account(building_preset());
    // 3 = accounts 9, 5 and 0; 一年定期 keeps 9 and 0; 1-1-102 holds only 5, a 五年 account, so 0; state
    // 全部 still finds 0; type 全部 drops the names, giving 9, 7 and 0; 五年 with 活期 matches none.
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "0", "0", "3", "0"}));
    EXPECT_EQ(got.outcome, Chosen::Nothing);
    EXPECT_EQ(got.result.xzzh_zhbh, 0);
}
