/*
 * Tests the unit registration window and, at the end, the read-only account-opening window. The
 * fixture loads the unit identity, can delete the registration rows to start without one, then
 * builds and shows a window on the shared session. Tests that change the database rebuild the
 * window, because it reads its row when built. ButtonModify switches from viewing, with data
 * controls disabled and file and print buttons enabled, to editing, which reverses both; number
 * and name stay disabled. Leaving editing by save, cancel or close asks through the prompter only
 * when something changed, and a failed save on close keeps the window open.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "registry/unit_account_window.h"
#include "registry/unit_registration_window.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/widget_helpers.h"

using registry::UnitRegistrationWindow;
using testing_support::child;
using testing_support::click;
using testing_support::DataRoot;
using testing_support::text;
using testing_support::type;

namespace {

// Every data-bound control: all are disabled while viewing, and all but the number and name are
// enabled while editing.
const char* const kDataControls[] = {
    "DBEditDWDJH",     "DBEditDWMC",          "DBEditZZJGDM",      "DBComboBoxDWZIJINLX", "DBEditJBJGBH",
    "DBEditDWXZDM",    "DBComboBoxDWXZMC1",   "DBComboBoxDWXZMC2", "DBComboBoxDWXZMC3",   "DBEditDWSJZGBM",
    "DBEditDWSSQX",    "DBEditDWDZ",          "DBEditDWYZBM",      "DBEditDWFZR",         "DBEditDWFZRZJHM",
    "DBEditDWLXDH",    "DBEditDWDZXX",        "DBEditDWDJRQ",      "DBEditDWDJZMM",       "DBEditDWMFHH",
    "DBEditDWDJZSYZT", "DBEditDWBMYSDM",      "DBEditDWDWYSDM",    "DBComboBoxDWZJLX",    "DBEditDWZJHM",
    "DBEditDWXZGX",    "DBEditDWSYZGX",       "DBComboBoxDWFRZG",  "DBCheckBoxDWSLPZWJ",  "DBCheckBoxFRZSFB",
    "DBCheckBoxYYZZFB", "DBCheckBoxZZJGDMZFB", "DBCheckBoxFDFZRSFZFYJ", "DBCheckBoxQT",   "DBEditDWZL6ZM"};

struct Fixture {
    DataRoot root;
    std::unique_ptr<UnitRegistrationWindow> window;
    // With empty set, the registration rows are deleted after the identity is loaded, so the
    // window has no row to show.
    explicit Fixture(bool empty = false) {
        store::load_unit_identity(root.state, root.db);  // unit 000001 "Qorvane"
        if (empty) root.db.exec("DELETE FROM jbxx_dwdjk");
        window = std::make_unique<UnitRegistrationWindow>(root.session);
        window->show();
    }
    QWidget* w() { return window.get(); }
    bool enabled(const char* name) { return child<QWidget>(w(), name)->isEnabled(); }
    // Returns the first column of the first result row, or "(none)" when the query yields no row,
    // so a missing row shows in the failed comparison.
    std::string cell(const std::string& sql) {
        auto st = root.db.prepare(sql);
        return st.step() ? st.text(0) : "(none)";
    }
    // setCurrentIndex does not emit activated, the user-choice signal the window reacts to, so it
    // is emitted by hand; index -1 leaves the box with no item.
    void pick(const char* combo, int index) {
        auto* box = child<QComboBox>(w(), combo);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};

}  // namespace

TEST(UnitRegistrationWindow, ViewingAndEditingStates) {
    Fixture f;
    EXPECT_EQ(f.w()->windowTitle().toStdString(), "单位登记信息录入窗口");
    for (const char* name : kDataControls) EXPECT_FALSE(f.enabled(name)) << name;
    for (const char* name : {"ButtonModify", "ButtonYL", "ButtonDY", "ButtonXZWJ", "ButtonJSWJ"}) EXPECT_TRUE(f.enabled(name)) << name;
    for (const char* name : {"ButtonSave", "ButtonCancel"}) EXPECT_FALSE(f.enabled(name)) << name;

    click(f.w(), "ButtonModify");
    EXPECT_TRUE(f.window->editing());
    for (const char* name : kDataControls) {
        const bool fixed = std::string(name) == "DBEditDWDJH" || std::string(name) == "DBEditDWMC";
        EXPECT_EQ(f.enabled(name), !fixed) << name;
    }
    for (const char* name : {"ButtonModify", "ButtonYL", "ButtonDY", "ButtonXZWJ", "ButtonJSWJ"}) EXPECT_FALSE(f.enabled(name)) << name;
    for (const char* name : {"ButtonSave", "ButtonCancel"}) EXPECT_TRUE(f.enabled(name)) << name;
    // Saving with nothing changed returns to viewing without any prompter message.
    click(f.w(), "ButtonSave");  // nothing changed: back to viewing, no question
    EXPECT_FALSE(f.window->editing());
    EXPECT_TRUE(f.root.prompter.messages.empty());
}

TEST(UnitRegistrationWindow, NatureIsComposedFromTheThreeLevels) {
    Fixture f;
    // Adds a first-level item; the window is rebuilt so its combo box lists it.
    f.root.db.exec("INSERT INTO dwxzdmk1 (dwxz, hints) VALUES ('01', '机关')");
    f.window = std::make_unique<UnitRegistrationWindow>(f.root.session);
    click(f.w(), "ButtonModify");
    f.pick("DBComboBoxDWXZMC1", child<QComboBox>(f.w(), "DBComboBoxDWXZMC1")->findText("01:机关"));
    // With the middle level cleared, its place in the code is two blanks: "01" + "  " + "03" gives
    // "01  03", and the middle name is stored empty.
    f.pick("DBComboBoxDWXZMC2", -1);
    f.pick("DBComboBoxDWXZMC3", child<QComboBox>(f.w(), "DBComboBoxDWXZMC3")->findText("03:私营"));
    EXPECT_EQ(text(f.w(), "DBEditDWXZDM"), "01  03");
    click(f.w(), "ButtonSave");
    EXPECT_EQ(f.cell("SELECT dwxzdm || '|' || dwxzmc1 || '|' || dwxzmc2 || '|' || dwxzmc3 FROM jbxx_dwdjk"),
              "01  03|01:机关||03:私营");
}

TEST(UnitRegistrationWindow, AReceivedNatureShowsAsItsItemAndKeepsItsCode) {
    Fixture f;
    // The receptions store the names alone.
    f.root.db.exec("UPDATE jbxx_dwdjk SET dwxzdm = '300303', dwxzmc1 = '企业', dwxzmc2 = '市级', dwxzmc3 = '私营'");
    f.window = std::make_unique<UnitRegistrationWindow>(f.root.session);
    EXPECT_EQ(child<QComboBox>(f.w(), "DBComboBoxDWXZMC1")->currentText().toStdString(), "30:企业");
    click(f.w(), "ButtonModify");
    // Choosing the current middle item again recomposes the code, which must come out as the
    // stored 300303 unchanged.
    f.pick("DBComboBoxDWXZMC2", child<QComboBox>(f.w(), "DBComboBoxDWXZMC2")->currentIndex());
    EXPECT_EQ(text(f.w(), "DBEditDWXZDM"), "300303");
}

TEST(UnitRegistrationWindow, RegistrationDateTypingRule) {
    Fixture f;
    click(f.w(), "ButtonModify");
    auto* date = child<QLineEdit>(f.w(), "DBEditDWDJRQ");
    date->clear();
    date->setFocus();
    // The fifth digit is refused because a dash must follow the year, leaving "2005".
    QTest::keyClicks(date, "20051");
    EXPECT_EQ(date->text().toStdString(), "2005");
    // The dash and the '0' are taken; the letter and the second dash, coming after only one month
    // digit, are refused.
    QTest::keyClicks(date, "-0a-");
    EXPECT_EQ(date->text().toStdString(), "2005-0");
    QTest::keyClicks(date, "3-15");
    EXPECT_EQ(date->text().toStdString(), "2005-03-15");

    // A double click takes the date dialog's answer.
    f.root.prompter.answer_text("2007-08-09");
    QTest::mouseDClick(date, Qt::LeftButton);
    EXPECT_EQ(date->text().toStdString(), "2007-08-09");
}

TEST(UnitRegistrationWindow, SaveCopiesNumberNameAndInstitutionIntoTheAccountOpeningRow) {
    Fixture f;
    // With no account row, saving must create exactly one, copying number, name and institution
    // from the registration.
    f.root.db.exec("DELETE FROM jbxx_dwxxk");
    click(f.w(), "ButtonModify");
    type(f.w(), "DBEditJBJGBH", "0999");
    type(f.w(), "DBEditDWDZ", "解放路1号");
    child<QCheckBox>(f.w(), "DBCheckBoxQT")->setChecked(true);
    type(f.w(), "DBEditDWZL6ZM", "房产证");
    click(f.w(), "ButtonSave");
    EXPECT_FALSE(f.window->editing());
    EXPECT_EQ(f.cell("SELECT jbjgbh || '|' || dwdz || '|' || dwzl6 || '|' || dwzl6zm FROM jbxx_dwdjk"),
              "0999|解放路1号|1|房产证");
    // Number and name come from the loaded identity, the institution from the value just typed.
    EXPECT_EQ(f.cell("SELECT dwdjh || '|' || dwmc || '|' || jbjgbh FROM jbxx_dwxxk"), "000001|Qorvane|0999");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk"), 1);
}

TEST(UnitRegistrationWindow, CancelAndCloseAskBeforeLosingAChange) {
    // Runs once answering No and once Yes, each pass with a fresh fixture.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Fixture f;
        click(f.w(), "ButtonModify");
        type(f.w(), "DBEditDWDZ", "新地址");
        f.root.prompter.answer(yes ? ui::Button::Yes : ui::Button::No);
        click(f.w(), "ButtonCancel");
        EXPECT_EQ(f.root.prompter.last_text(), "你已对单位登记信息进行了修改，要保存所作的修改吗？");
        EXPECT_EQ(f.root.prompter.last_caption(), "确认");
        EXPECT_FALSE(f.window->editing());
        // No discards the typed address, so database and edit are empty again; Yes saves it.
        EXPECT_EQ(f.cell("SELECT dwdz FROM jbxx_dwdjk"), yes ? "新地址" : "");
        EXPECT_EQ(text(f.w(), "DBEditDWDZ"), yes ? "新地址" : "");

        click(f.w(), "ButtonModify");
        type(f.w(), "DBEditDWDZ", "另一地址");
        f.root.prompter.answer(yes ? ui::Button::Yes : ui::Button::No);
        // Close asks the same question after a change; it succeeds either way because the save
        // succeeds or is declined, giving one message per question.
        EXPECT_TRUE(f.window->close());
        EXPECT_EQ(f.root.prompter.messages.size(), 2u);
        EXPECT_EQ(f.cell("SELECT dwdz FROM jbxx_dwdjk"), yes ? "另一地址" : "");
    }
}

TEST(UnitRegistrationWindow, ARefusedSaveOnClosingKeepsTheWindowOpen) {
    Fixture f(true);  // no registration row: a new one is begun, without a number
    click(f.w(), "ButtonModify");
    type(f.w(), "DBEditDWDZ", "解放路1号");
    // Yes asks for a save, but the new row has no unit number, so the save fails with a warning
    // and the close is refused.
    f.root.prompter.answer(ui::Button::Yes);
    EXPECT_FALSE(f.window->close());
    EXPECT_EQ(f.root.prompter.last_text(), "单位登记号不能为空！");
    EXPECT_EQ(f.root.prompter.last_caption(), "警告");
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_TRUE(f.window->editing());
    EXPECT_EQ(text(f.w(), "DBEditDWDZ"), "解放路1号");
    // The failed save inserted nothing, and the typed address is kept for another try.
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_dwdjk"), 0);
}

TEST(UnitRegistrationWindow, ReceivingTheRegistrationFileEndsTheProgramWithoutAsking) {
    Fixture f;
    QSignalSpy end(f.window.get(), &UnitRegistrationWindow::program_end_requested);
    const auto sample = std::filesystem::path(PALVOR_SOURCE_DIR) / "samples" / "000001_dwdjxx.dbf";
    // The path is typed straight into the file edit, without the file dialog.
    type(f.w(), "EditXZWJ", sample.string());
    // Answers the confirmation asked before receiving.
    f.root.prompter.answer(ui::Button::Yes);
    click(f.w(), "ButtonJSWJ");
    EXPECT_EQ(f.root.prompter.last_text(), "接收单位登记信息成功！");
    EXPECT_EQ(end.count(), 1);
    EXPECT_TRUE(f.root.state.exit_without_confirm);
}

TEST(UnitAccountWindow, ShowsTheRowReadOnlyAndReceivesTheCentresFile) {
    DataRoot root;
    store::load_unit_identity(root.state, root.db);
    registry::UnitAccountWindow w(root.session);
    EXPECT_EQ(w.windowTitle().toStdString(), "单位开户信息录入窗口");
    for (const char* name : {"DBEditDWDJH", "DBEditDWMC", "DBEditDWJBBM", "DBEditDWLXR", "DBEditDWLXRZJH",
                             "DBEditDWLXRDH", "DBEditJBJGBH", "DBEditKHYHJHH", "DBEditYHZH", "DBEditKHRQ"})
        EXPECT_FALSE(child<QLineEdit>(&w, name)->isEnabled()) << name;
    // No modify button: the row changes only by receiving the file.
    EXPECT_EQ(w.findChild<QPushButton*>("ButtonModify"), nullptr);
    const auto sample = std::filesystem::path(PALVOR_SOURCE_DIR) / "samples" / "000001_dwkhxx.dbf";
    type(&w, "EditXZWJ", sample.string());
    root.prompter.answer(ui::Button::Yes);
    click(&w, "ButtonJSWJ");
    EXPECT_EQ(root.prompter.last_text(), "接收单位开户信息成功！");
    // After receiving, the field shows the file's value, so the window reloads its row.
    EXPECT_EQ(text(&w, "DBEditDWJBBM"), "财务部");
}
