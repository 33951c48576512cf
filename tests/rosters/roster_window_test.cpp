/*
 * Drives the deposit roster window through its widgets: the defaults on opening, the range rebuilt
 * on Enter, the cascading combo boxes with their count edits, the level switching the community
 * and building boxes on and off, and the date option. The window wraps the same roster the model
 * tests use, so its fields show the same counts and totals, such as 17 rows and 30161. Messages
 * are read from the fixture's scripted prompter rather than shown.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "base/format.h"
#include "roster_unit.h"
#include "rosters/messages.h"
#include "rosters/roster_window.h"
#include "support/widget_helpers.h"

using roster_test::Unit;
using testing_support::child;
using testing_support::choose;
using testing_support::click;
using testing_support::text;
using testing_support::type;

namespace {

// Returns an empty list when the combo box is not found, so a missing widget fails the comparison
// instead of crashing.
QStringList items(QWidget* w, const char* combo) {
    QStringList out;
    auto* c = child<QComboBox>(w, combo);
    for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
    return out;
}

QStringList split(const char* joined) { return QString::fromUtf8(joined).split(QString::fromUtf8("、")); }

// The window rebuilds when Return is pressed in a range edit, so typing alone does not change the
// lists.
void enter(QWidget* w, const char* edit) {
    auto* e = child<QLineEdit>(w, edit);
    QTest::keyClick(e, Qt::Key_Return);
}

}  // namespace

TEST(RosterWindow, OpensOnTheEmptyRangeAndRebuildsOnEnter) {
    Unit u;
    rosters::RosterWindow w(u.root.session, rosters::deposit_roster());
    EXPECT_EQ(w.objectName(), "TfrmJCQCDY");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(rosters::msg::kDepositWindowTitle));
    EXPECT_TRUE(child<QRadioButton>(&w, "RBJC1")->isChecked());
    // The window opens on the number option with both ends at an empty range, so no batch is
    // counted and the house type box is empty.
    EXPECT_EQ(text(&w, "EditJCLSH1"), "0");
    EXPECT_EQ(text(&w, "EditJCLSRQ2"), palvor::today_text());
    EXPECT_EQ(text(&w, "EditJCDLSBS"), "0");
    EXPECT_EQ(child<QComboBox>(&w, "ComboBoxFWLX")->count(), 0);
    EXPECT_EQ(text(&w, "EditJLS"), "0");
    // Opening the window creates dyxx_jc.dbf in the tables directory.
    EXPECT_TRUE(std::filesystem::exists(u.tables("dyxx_jc.dbf")));

    // 5..3 becomes 5..5; then 1..3.
    type(&w, "EditJCLSH1", "5");
    type(&w, "EditJCLSH2", "3");
    enter(&w, "EditJCLSH2");
    // Enter on the upper bound raises it to the lower bound when it is smaller, so 5..3 becomes
    // 5..5.
    EXPECT_EQ(text(&w, "EditJCLSH2"), "5");
    type(&w, "EditJCLSH1", "1");
    enter(&w, "EditJCLSH1");
    EXPECT_EQ(text(&w, "EditJCDLSBS"), "3");
    EXPECT_EQ(text(&w, "EditJCXLSBS"), "27");
    // The range is now 1..5, and these values match the model: 17 rows, a total of 30161, and
    // 49211.25 as on the certificate.
    EXPECT_EQ(text(&w, "EditJCZJE"), "49211.25");
    EXPECT_EQ(items(&w, "ComboBoxFWLX"), split("房改房、商品房"));
    EXPECT_EQ(text(&w, "EditFWLXZS"), "2");
    EXPECT_EQ(text(&w, "EditJLS"), "17");
    EXPECT_EQ(text(&w, "EditJCEHJ"), "30161");
    EXPECT_TRUE(u.root.prompter.messages.empty());
}

TEST(RosterWindow, ListsCascadeAndEnableTheCommunityAndBuildingByLevel) {
    Unit u;
    rosters::RosterWindow w(u.root.session, rosters::deposit_roster());
    // The lower bound stays at its default of 0, so the range covers every fixture batch up to 9.
    type(&w, "EditJCLSH2", "9");
    enter(&w, "EditJCLSH2");
    EXPECT_TRUE(child<QComboBox>(&w, "ComboBoxXQMC")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(&w, "ComboBoxZMC")->isEnabled());

    choose(&w, "ComboBoxFWLX", 1);  // 商品房
    EXPECT_EQ(items(&w, "ComboBoxZHZT"), split("定期、活期"));
    EXPECT_EQ(text(&w, "EditZHZTZS"), "2");
    choose(&w, "ComboBoxZHZT", 1);  // 活期
    EXPECT_EQ(items(&w, "ComboBoxZHLX"), split("到幢、到单位、到户、到小区"));
    EXPECT_EQ(text(&w, "EditZHLXZS"), "4");
    EXPECT_TRUE(child<QComboBox>(&w, "ComboBoxXQMC")->isEnabled());
    // At 到幢 the community box stays on, while the building box and its count edit go off.
    EXPECT_FALSE(child<QComboBox>(&w, "ComboBoxZMC")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(&w, "EditZMCZS")->isEnabled());
    EXPECT_EQ(items(&w, "ComboBoxXQMC"), split("O'Brien花园、安居苑"));
    EXPECT_EQ(text(&w, "EditXQMCZS"), "2");
    // Index 1 is 安居苑: two rows at 8000, as in the model test.
    choose(&w, "ComboBoxXQMC", 1);
    EXPECT_EQ(text(&w, "EditJLS"), "2");
    EXPECT_EQ(text(&w, "EditDWJCEHJ"), "8000");

    choose(&w, "ComboBoxZHLX", 1);  // 到单位
    EXPECT_FALSE(child<QComboBox>(&w, "ComboBoxXQMC")->isEnabled());
    EXPECT_EQ(text(&w, "EditJCEHJ"), "8000.25");

    // 到小区: the box, nothing printed.
    choose(&w, "ComboBoxZHLX", 3);
    click(&w, "ButtonYL");
    EXPECT_EQ(u.root.prompter.last_text(), rosters::msg::kCommunityLevelNotOpen);
    EXPECT_EQ(u.root.prompter.last_caption(), "提示信息");
}

TEST(RosterWindow, TheDateOptionRebuildsAtOnceOverItsOwnEdits) {
    Unit u;
    rosters::RosterWindow w(u.root.session, rosters::deposit_roster());
    type(&w, "EditJCLSRQ1", "2024-03-02");
    type(&w, "EditJCLSRQ2", "2024-03-31");
    // Clicking the date option rebuilds at once from the dates already typed, with no Enter
    // needed, and it swaps which pair of edits is enabled.
    child<QRadioButton>(&w, "RBJC2")->click();
    EXPECT_TRUE(child<QLineEdit>(&w, "EditJCLSRQ1")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(&w, "EditJCLSH1")->isEnabled());
    EXPECT_EQ(text(&w, "EditJCDLSBS"), "2");
    EXPECT_EQ(text(&w, "EditJCXLSBS"), "10");

    // Nothing in the range: the lists empty, the print buttons say so.
    child<QRadioButton>(&w, "RBJC1")->click();
    EXPECT_EQ(text(&w, "EditJCDLSBS"), "0");
    EXPECT_EQ(child<QComboBox>(&w, "ComboBoxFWLX")->count(), 0);
    click(&w, "ButtonJCSYL");
    EXPECT_EQ(u.root.prompter.last_text(), rosters::msg::kNothingToPrint);
}
