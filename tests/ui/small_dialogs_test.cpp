/*
 * Drives the small modal dialogs for date, text, password and target-folder input, both by working
 * their widgets directly and through their blocking helper functions. For a helper, a ModalDriver
 * is set up before the call with the dialog's object name, such as "TfrmDateInput", and with a
 * callback that fills and closes the dialog; driver.fired() confirms the callback ran. Messages go
 * to a ScriptedPrompter, which records each message's text, caption and icon, so tests can count
 * and read them. Widgets are looked up by object name through find and text_of.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/app_state.h"
#include "ui/dialogs/date_input_dialog.h"
#include "base/format.h"
#include "ui/messages.h"
#include "ui/dialogs/password_input_dialog.h"
#include "ui/dialogs/target_disk_dialog.h"
#include "ui/dialogs/text_input_dialog.h"
#include "store/passwd.h"
#include "support/modal_driver.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/scripted_prompter.h"

using testing_support::ModalDriver;

namespace {

// The type defaults to QLineEdit because most lookups are edits; buttons and labels pass their own
// type.
template <typename T = QLineEdit>
T* find(QWidget* w, const char* name) {
    return testing_support::child<T>(w, name);
}

QString text_of(QWidget* w, const char* name) { return QString::fromStdString(testing_support::text(w, name)); }

// Shows a dialog as the active window so that focus moves as it does for a user.
void show_active(QWidget& w) {
    w.show();
    w.activateWindow();
    // ASSERT inside a void helper only returns from the helper; the calling test goes on after a
    // failure here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Sends an input-method commit, the path Chinese input takes. It is not a key event, so it tests
// filtering apart from the key handling.
void commit_text(QWidget* w, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

}  // namespace

TEST(DateInput, PresetShowsTheDateOrToday) {
    ui::ScriptedPrompter prompter;
    ui::DateInputDialog dialog(prompter);
    // today_text is read as yyyy-mm-dd: substrings from 0, 5 and 8 give year, month and day. stoi
    // drops leading zeros, so "03" compares as "3".
    const std::string today = palvor::today_text();

    dialog.preset("2004-3-15");  // nine characters: not a date
    EXPECT_EQ(text_of(&dialog, "EditYear"), QString::number(std::stoi(today.substr(0, 4))));
    EXPECT_EQ(text_of(&dialog, "EditMonth"), QString::number(std::stoi(today.substr(5, 2))));
    EXPECT_EQ(text_of(&dialog, "EditDay"), QString::number(std::stoi(today.substr(8, 2))));

    // A well-formed date fills the three fields without leading zeros.
    dialog.preset("2004-03-15");
    EXPECT_EQ(text_of(&dialog, "EditYear"), "2004");
    EXPECT_EQ(text_of(&dialog, "EditMonth"), "3");
    EXPECT_EQ(text_of(&dialog, "EditDay"), "15");
    EXPECT_EQ(dialog.windowTitle(), "日期输入");
    EXPECT_EQ(find<QLineEdit>(&dialog, "EditYear")->maxLength(), 4);
    EXPECT_EQ(find<QLineEdit>(&dialog, "EditMonth")->maxLength(), 2);
}

TEST(DateInput, ConfirmedUnchangedReturnsTheSameDate) {
    ui::ScriptedPrompter prompter;
    std::string date = "2004-03-15";
    // Set up before the blocking call; its callback clicks ButtonOk once the dialog named
    // TfrmDateInput appears.
    ModalDriver driver([](QWidget* w) { find<QPushButton>(w, "ButtonOk")->click(); }, "TfrmDateInput");
    ASSERT_TRUE(ui::input_date(prompter, date));
    EXPECT_TRUE(driver.fired());
    EXPECT_EQ(date, "2004-03-15");
    // Accepting an unchanged valid date raises no message.
    EXPECT_TRUE(prompter.messages.empty());

    ModalDriver cancel([](QWidget* w) { find<QPushButton>(w, "ButtonCancel")->click(); }, "TfrmDateInput");
    // Cancel returns false and leaves the date as it was.
    EXPECT_FALSE(ui::input_date(prompter, date));
    EXPECT_EQ(date, "2004-03-15");
}

TEST(DateInput, LeavingAFieldChecksIt) {
    ui::ScriptedPrompter prompter;
    ui::DateInputDialog dialog(prompter);
    dialog.preset("2004-03-15");
    show_active(dialog);
    auto* month = find(&dialog, "EditMonth");
    auto* day = find(&dialog, "EditDay");

    month->setFocus();
    // Month 13 is out of range, so moving to the day shows a warning and pulls focus back to the
    // month.
    month->setText("13");
    day->setFocus();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last_text(), "数字输入无效！");
    EXPECT_EQ(prompter.last_caption(), "警告");
    EXPECT_EQ(prompter.messages.back().icon, ui::Icon::Warning);
    EXPECT_TRUE(month->hasFocus());

    // Moving to 取消 checks nothing.
    find<QPushButton>(&dialog, "ButtonCancel")->setFocus();
    EXPECT_EQ(prompter.messages.size(), 1u);

    month->setFocus();
    // An empty field gets a different message ("数字输入有误！") than an out-of-range one.
    month->setText("");
    day->setFocus();
    EXPECT_EQ(prompter.last_text(), "数字输入有误！");
    EXPECT_TRUE(month->hasFocus());
    EXPECT_EQ(prompter.messages.size(), 2u);
}

TEST(DateInput, KeysAndConfirmation) {
    ui::ScriptedPrompter prompter;
    ui::DateInputDialog dialog(prompter);
    dialog.preset("2004-03-15");
    show_active(dialog);
    auto* year = find(&dialog, "EditYear");
    auto* day = find(&dialog, "EditDay");

    year->setFocus();
    year->setText("");
    // Only digits reach the year: letters, '-' and '.' are dropped, so "2a0-0.5" leaves 2005.
    QTest::keyClicks(year, "2a0-0.5");
    EXPECT_EQ(year->text(), "2005");
    // Return in the year and in the month moves on to the next field instead of confirming.
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_TRUE(find(&dialog, "EditMonth")->hasFocus());
    QTest::keyClick(find(&dialog, "EditMonth"), Qt::Key_Return);
    EXPECT_TRUE(day->hasFocus());

    // Enter in the day presses 确定 without leaving the field: the day is still checked, and a
    // day past the month's end is no date.
    day->setText("45");
    QTest::keyClick(day, Qt::Key_Return);
    EXPECT_EQ(prompter.last_text(), "数字输入无效！");
    EXPECT_TRUE(dialog.isVisible());
    // Day 30 with month 2 is also refused on Return: a second message, and the dialog stays open.
    day->setText("30");
    find(&dialog, "EditMonth")->setText("2");
    QTest::keyClick(day, Qt::Key_Return);
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_TRUE(dialog.isVisible());

    // Month 12 with day 30 is valid, so Return accepts and date() gives the padded yyyy-mm-dd
    // form.
    find(&dialog, "EditMonth")->setText("12");
    QTest::keyClick(day, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.date(), "2005-12-30");
}

TEST(TextInput, ModesFilterKeysAndTheTextComesBackAsTyped) {
    ui::TextInputDialog dialog;
    // The last argument is the mode: 0 allows digits only, 1 digits and points, 2 any text, as the
    // checks below show.
    dialog.preset("输入", "请输入起始凭证号：", "", 0);
    show_active(dialog);
    auto* edit = find(&dialog, "Edit_Value");
    EXPECT_EQ(dialog.windowTitle(), "输入");
    EXPECT_EQ(find<QLabel>(&dialog, "Echo_label")->text(), "请输入起始凭证号：");
    QTest::keyClicks(edit, "1a2.3");
    EXPECT_EQ(edit->text(), "123");
    commit_text(edit, "小区");  // an input method cannot slip text into a number field
    EXPECT_EQ(edit->text(), "123");

    // An empty preset value clears the field. Mode 1 does not refuse a second point at key time,
    // so "1a2.3." leaves "12.3.".
    dialog.preset("输入", "金额", "", 1);
    QTest::keyClicks(edit, "1a2.3.");
    EXPECT_EQ(edit->text(), "12.3.");

    dialog.preset("输入", "名称", "", 2);
    QTest::keyClicks(edit, "a b.");
    commit_text(edit, "小区");
    EXPECT_EQ(edit->text(), "a b.小区");

    std::string value = " 小区 ";
    ModalDriver driver([](QWidget* w) { QTest::keyClick(find(w, "Edit_Value"), Qt::Key_Return); }, "TDlgInput");
    // Spaces at both ends survive, so input_text returns the text exactly as typed, without
    // trimming.
    ASSERT_TRUE(ui::input_text("输入", "名称", value, 2));
    EXPECT_EQ(value, " 小区 ");
}

TEST(PasswordInput, TwoEntriesMustMatch) {
    ui::ScriptedPrompter prompter;
    // Builds a driver callback that also checks that the first field is masked and limited to 15
    // characters.
    auto type_and_confirm = [](const char* first, const char* second) {
        return [=](QWidget* w) {
            EXPECT_EQ(find(w, "Edit1")->echoMode(), QLineEdit::Password);
            EXPECT_EQ(find(w, "Edit1")->maxLength(), 15);
            find(w, "Edit1")->setText(first);
            find(w, "Edit2")->setText(second);
            find<QPushButton>(w, "ButtonOk")->click();
        };
    };
    std::string password = "unchanged";
    {
        ModalDriver driver(type_and_confirm("abc", "abd"), "TfrmInputPasswd");
        // Mismatched entries return false, keep the password and raise one warning.
        EXPECT_FALSE(ui::input_password(prompter, password));
    }
    EXPECT_EQ(password, "unchanged");
    EXPECT_EQ(prompter.last_text(), "密码输入错误:两次输入的密码不匹配!");
    EXPECT_EQ(prompter.last_caption(), "警告");
    {
        ModalDriver driver(type_and_confirm("abc", "abc"), "TfrmInputPasswd");
        EXPECT_TRUE(ui::input_password(prompter, password));
    }
    EXPECT_EQ(password, "abc");
    // The matching round adds no message; the only one is still from the mismatch.
    EXPECT_EQ(prompter.messages.size(), 1u);
}

TEST(TargetDisk, ChosenFolderWithoutTrailingSeparatorAndWorkingDirectoryRestored) {
    testing_support::TempDir start, disk;
    palvor::AppState state;
    state.set_directories(start.str());
    // A sentinel value that shows whether a cancelled choice wrote anything.
    state.xzcp_dir = "unchanged";
    // The working directory is moved away before each call and must be back at the start folder
    // afterwards, both on cancel and on accept.
    QDir::setCurrent(QString::fromStdString(disk.str()));

    ModalDriver cancel([](QWidget* w) { find<QPushButton>(w, "ButtonQX")->click(); }, "TfrmXZCP");
    // Clicking ButtonQX gives no choice, and xzcp_dir keeps its value.
    EXPECT_FALSE(ui::choose_target_disk(state, disk.str()));
    EXPECT_EQ(state.xzcp_dir, "unchanged");
    EXPECT_EQ(QDir::currentPath().toStdString(), start.str());

    QDir::setCurrent(QString::fromStdString(disk.str()));
    std::string shown;
    ModalDriver ok(
        [&](QWidget* w) {
            shown = text_of(w, "EditXZCP").toStdString();
            find<QPushButton>(w, "ButtonQD")->click();
        },
        "TfrmXZCP");
    // The trailing '/' is stripped from the shown field, from the result and from the stored
    // xzcp_dir.
    auto chosen = ui::choose_target_disk(state, disk.str() + "/");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(shown, disk.str());
    EXPECT_EQ(*chosen, disk.str());
    EXPECT_EQ(state.xzcp_dir, disk.str());
    EXPECT_EQ(QDir::currentPath().toStdString(), start.str());
}
