/*
 * Tests the receive-all window. The first test checks its title, default unit number, field limits
 * and instruction labels. It then checks that a malformed unit number is refused without ending
 * the program, and that receiving a chosen sample archive succeeds, emits program_end_requested
 * once and sets exit_without_confirm. The second test opens and closes two work windows from their
 * menu items in the main window. It then checks that when the receive-all window requests the
 * program's end with exit_without_confirm set, the main window hides without asking its exit
 * question.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <filesystem>

#include "registry/receive_all_window.h"
#include "shell/main_window.h"
#include "shell/work_windows.h"
#include "store/archiver.h"
#include "support/data_root_fixture.h"
#include "support/widget_helpers.h"

using registry::ReceiveAllWindow;
using testing_support::child;
using testing_support::click;
using testing_support::DataRoot;
using testing_support::text;
using testing_support::type;

TEST(ReceiveAllWindow, ReceivesTheChosenArchiveAndEndsTheProgramWithoutAsking) {
    DataRoot root;
    // The state holds a different number, so the "000001" expected below can only come from the
    // window reloading the identity from the database when it is built.
    root.state.unit_dwdjh = "999999";  // opening loads the identity again
    ReceiveAllWindow w(root.session);
    EXPECT_EQ(w.windowTitle().toStdString(), "接收所有下载信息窗口窗口");
    EXPECT_EQ(text(&w, "EditDWDJH"), "000001");
    EXPECT_EQ(child<QLineEdit>(&w, "EditDWDJH")->maxLength(), 6);
    EXPECT_TRUE(child<QLineEdit>(&w, "EditXZWJ")->isReadOnly());
    QStringList labels;
    for (auto* l : w.findChildren<QLabel*>()) labels << l->text();
    for (const char* t : {"请输入要接收单位的单位登记号：", "接收所有下载信息，包括：1.单位登记信息, 2.单位开户信息, 3.小区信息,",
                          "4.幢信息, 5.户信息, 6.账户信息, 7.业务流水信息.", "注意：用户在执行此功能前，一定要备份数据！"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(t))) << t;

    QSignalSpy end(&w, &ReceiveAllWindow::program_end_requested);
    // Five digits in a six-character field are rejected with the window's message, and no end
    // request may be emitted for them.
    type(&w, "EditDWDJH", "00001");
    click(&w, "ButtonJS");
    EXPECT_EQ(root.prompter.last_text(), "单位登记号非法！请先请输入要接收单位的合法的单位登记号！");
    EXPECT_EQ(end.count(), 0);

    // Everything after this needs the external archiver; without it the rest is skipped rather
    // than failed, after the validation checks have already run.
    if (!store::Archiver(root.state.data_root).available()) GTEST_SKIP() << "arj not installed";
    const auto sample = std::filesystem::path(PALVOR_SOURCE_DIR) / "samples" / "000001_all.arj";
    // ButtonXZWJ asks the prompter for a file; the queued answer is the path the read-only edit
    // must then show.
    root.prompter.answer_file(sample.string());
    click(&w, "ButtonXZWJ");
    EXPECT_EQ(text(&w, "EditXZWJ"), sample.string());
    type(&w, "EditDWDJH", "000001");
    // Answers the window's confirmation question before receiving; only after a successful
    // reception is the end requested.
    root.prompter.answer(ui::Button::Yes);
    click(&w, "ButtonJS");
    EXPECT_EQ(root.prompter.last_text(), "接收基本信息成功！");
    EXPECT_EQ(end.count(), 1);
    EXPECT_TRUE(root.state.exit_without_confirm);
}

TEST(ReceiveAllWindow, TheMainWindowClosesWithoutItsQuestionWhenAWindowEndsTheProgram) {
    DataRoot root;
    shell::MainWindow main(root.state, root.db, root.prompter);
    shell::install_work_windows(main, root.session);
    main.show();
    // With confirm_exit set, closing the main window would normally ask; the final check proves
    // the end request skips that question.
    root.state.confirm_exit = true;  // as after the login
    // Each pair is a menu item and the object name of the work window it opens.
    for (auto [item, name] : {std::pair{"MItemCSH_DWDJ", "TfrmDWDJLR"}, {"MItemCSH_DWKH", "TfrmDWXXLR"}}) {
        main.menu_item(item)->trigger();
        ASSERT_EQ(main.work_window_count(), 1) << item;
        // While its window is open the item stays disabled, so the same window can't be opened
        // twice.
        EXPECT_FALSE(main.menu_item(item)->isEnabled());
        auto* opened = main.findChild<QWidget*>(name);
        ASSERT_NE(opened, nullptr) << name;
        click(opened, "ButtonExit");
        // Closing only schedules deletion; flushing deferred deletes lets the closed window be
        // destroyed before the count is checked.
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main.work_window_count(), 0) << item;
    }
    main.menu_item("MItemCSH_JSSYXZXX")->trigger();
    auto* w = main.findChild<ReceiveAllWindow*>("TfrmJSSYXZXX");
    ASSERT_NE(w, nullptr);
    // The signal is emitted by hand here, so the flag the reception would set is set first.
    root.state.exit_without_confirm = true;
    emit w->program_end_requested();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.isVisible());
    // An exit question would have been recorded as a prompter message.
    EXPECT_TRUE(root.prompter.messages.empty());  // no exit question
}
