/*
 * Tests the prompters behind the program's questions and messages. QtPrompter shows real
 * QMessageBoxes, TerminalPrompter writes to a stream and answers according to a flag fixed at
 * construction, and run_command turns a thrown error into a single error message. ModalDriver is
 * handed each modal widget as it opens, so the tests can read and click message boxes without
 * anyone at the screen. file_filter_text turns pipe-separated filter strings into Qt's filter
 * syntax.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "ui/dialogs/date_input_dialog.h"
#include "store/sqlite.h"
#include "support/modal_driver.h"
#include "support/temp_dir.h"
#include "ui/command_runner.h"
#include "ui/qt_prompter.h"
#include "ui/scripted_prompter.h"
#include "ui/terminal_prompter.h"

using testing_support::ModalDriver;

namespace {

// Matches the button text exactly, including the & mnemonic, and returns null if no button
// matches.
QPushButton* button_with_text(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

}  // namespace

TEST(QtPrompter, MessageBoxWithCaptionIconAndChineseButtons) {
    ui::QtPrompter prompter;
    QString title, text, default_text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // An ASSERT inside this callback only returns from the lambda, so fired() is checked
    // afterwards.
    ModalDriver driver([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // The box may have no default button, so this reads it only when there is one.
        default_text = box->defaultButton() ? box->defaultButton()->text() : QString();
        ASSERT_NE(button_with_text(box, "否(&N)"), nullptr);
        button_with_text(box, "是(&Y)")->click();
    });
    // With false as the third argument, the default button turns out to be 否(&N), as checked
    // below; clicking 是(&Y) makes ask return true.
    EXPECT_TRUE(prompter.ask("确认", "确定要删除吗?", false, ui::Icon::Warning));
    EXPECT_TRUE(driver.fired());
    EXPECT_EQ(title, "确认");
    EXPECT_EQ(text, "确定要删除吗?");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(default_text, "否(&N)");

    // Esc answers the question with what changes nothing.
    ModalDriver escape([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    // Escape closes the box, and ask reports false.
    EXPECT_FALSE(prompter.ask("确认", "覆盖吗?"));

    QString ok_text;
    ModalDriver inform([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // An error box has a single button, 确定, and the Critical icon.
        ok_text = box->buttons().value(0)->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->buttons().value(0)->click();
    });
    prompter.error("错误信息", "失败");
    EXPECT_EQ(ok_text, "确定");
}

TEST(QtPrompter, RefusalInAFocusCheckReturnsTheFocus) {
    // The real path: a message box opens while the focus is changing, and closes again.
    ui::QtPrompter prompter;
    ui::DateInputDialog dialog(prompter);
    dialog.preset("2004-03-15");
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* month = dialog.findChild<QLineEdit*>("EditMonth");
    auto* day = dialog.findChild<QLineEdit*>("EditDay");
    month->setFocus();
    // Month 13 is invalid; the check runs when the focus leaves the field.
    month->setText("13");
    QString shown;
    int boxes = 0;
    ModalDriver driver([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ++boxes;
        shown = box->windowTitle() + ":" + box->text();
        box->buttons().value(0)->click();
    });
    // Moving the focus to the day field triggers the check, and the box opens during the focus
    // change.
    day->setFocus();
    // The wait lets the focus change and the modal box run before the results are read.
    QTest::qWait(50);
    EXPECT_EQ(shown, "警告:数字输入无效！");
    EXPECT_EQ(boxes, 1);
    // The box took the activation away; when the dialog has it back, the month has the focus.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(month->hasFocus());
    // Getting the activation back does not run the check again, so still only one box has been
    // shown.
    EXPECT_EQ(boxes, 1);
}

TEST(QtPrompter, DelphiStyleFiltersBecomeQtFilters) {
    EXPECT_EQ(ui::file_filter_text("ARJ压缩文件|*.arj|DBF数据库文件|*.dbf"), "ARJ压缩文件 (*.arj);;DBF数据库文件 (*.dbf)");
    EXPECT_EQ(ui::file_filter_text("住房公积金备份数据|palvorbak.d??"), "住房公积金备份数据 (palvorbak.d?\?)");
    // A filter already written in Qt form passes through as it is.
    EXPECT_EQ(ui::file_filter_text("小区信息文件 (*_xqxx.arj *_xqxx.dbf)"), "小区信息文件 (*_xqxx.arj *_xqxx.dbf)");
}

TEST(TerminalPrompter, SaysYesOnlyWhenTold) {
    std::ostringstream out;
    // With false, every question gets the answer that changes nothing: ask is false, message gives
    // Cancel, input_text is false and leaves value as it was, and choose_directory is false.
    ui::TerminalPrompter cautious(false, out);
    EXPECT_FALSE(cautious.ask("确认", "确定要退出系统吗?"));
    EXPECT_EQ(cautious.message({"提问", "继续?", ui::Icon::Question, ui::OkCancel, ui::Button::Ok}), ui::Button::Cancel);
    cautious.inform("提示", "完成");
    std::string value = "x";
    EXPECT_FALSE(cautious.input_text("输入", "凭证号", value, 0));
    EXPECT_EQ(value, "x");
    EXPECT_FALSE(cautious.choose_directory(""));
    const std::string text = out.str();
    // Each message is written to the stream as caption, colon and space, then the text.
    EXPECT_NE(text.find("确认: 确定要退出系统吗?"), std::string::npos) << text;
    EXPECT_NE(text.find("提示: 完成\n"), std::string::npos) << text;

    std::ostringstream out2;
    ui::TerminalPrompter bold(true, out2);
    // With true, the same question is answered yes.
    EXPECT_TRUE(bold.ask("确认", "确定要退出系统吗?", false));
}

TEST(RunCommand, ShowsTheErrorAndTheChangeIsRolledBack) {
    testing_support::TempDir dir;
    store::Database db((dir / "t.sqlite3").string());
    db.exec("CREATE TABLE t (a INTEGER)");
    ui::ScriptedPrompter prompter;

    // The exception escapes before commit, so the Transaction is unwound and the insert is rolled
    // back, as the count of 0 below shows.
    EXPECT_FALSE(ui::run_command(prompter, [&] {
        store::Transaction tx(db);
        db.exec("INSERT INTO t VALUES (1)");
        throw palvor::Error("小区编号重复！");
    }));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last_caption(), "错误信息");
    EXPECT_EQ(prompter.last_text(), "小区编号重复！");
    EXPECT_EQ(prompter.messages.back().icon, ui::Icon::Error);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM t"), 0);

    EXPECT_FALSE(ui::run_command(prompter, [&] { db.exec("INSERT INTO missing VALUES (1)"); }));
    // A database error's text names the missing table.
    EXPECT_NE(prompter.last_text().find("missing"), std::string::npos) << prompter.last_text();

    EXPECT_FALSE(ui::run_command(prompter, [] { throw std::runtime_error("boom"); }));
    // An exception that is not a palvor::Error is shown with the 程序内部错误： prefix.
    EXPECT_EQ(prompter.last_text(), "程序内部错误：boom");

    EXPECT_TRUE(ui::run_command(prompter, [&] { db.exec("INSERT INTO t VALUES (2)"); }));
    // A successful command shows nothing: the count stays at the three earlier messages.
    EXPECT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM t"), 1);
}

TEST(RunCommand, RealMessageBoxOverTheWindow) {
    QWidget window;
    window.show();
    QString text;
    ModalDriver driver([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        text = box->windowTitle() + ":" + box->text();
        box->buttons().value(0)->click();
    });
    // The prompter is given the window as the parent of its boxes; the window stays visible after
    // the error is shown.
    ui::QtPrompter prompter(&window);
    EXPECT_FALSE(ui::run_command(prompter, [] { throw palvor::Error("磁盘已满"); }));
    EXPECT_EQ(text, "错误信息:磁盘已满");
    EXPECT_TRUE(window.isVisible());
}
