/*
 * Builds the program's main frame: a menu bar from a static table, an MDI area with a stretched
 * background picture, and a timer that runs the start-up sequence and login once the frame is
 * activated or has been shown for half a second. Menu actions are found by name in items_, and
 * triggered items dispatch through commands_, while an item without a command shows a
 * not-available notice. Each work window opened in the MDI area records in held_off_ the menus it
 * disables; apply_title_and_menus turns everything else back on at every activation and whenever
 * such a window is destroyed. Closing asks for confirmation only when confirm_exit is set.
 */
#include "shell/main_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

#include "shell/about_box.h"
#include "base/app_state.h"
#include "shell/login_dialog.h"
#include "shell/messages.h"
#include "maintenance/os_setting.h"
#include "shell/startup.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/command_runner.h"
#include "ui/prompter.h"

namespace shell {
namespace {

// One menu entry; a separator still gets a name and an items_ entry.
struct Item {
    const char* name;
    const char* caption;  // nullptr: separator
};

struct Menu {
    const char* name;
    const char* caption;
    std::vector<Item> items;
};

// Built once on first use; names become object names and items_ keys, captions are UTF-8 text.
const std::vector<Menu>& menu_tree() {
    static const std::vector<Menu> tree = {
        {"MItemCSH", "基本信息",
         {{"MItemCSH_DWDJ", "单位登记信息"},
          {"MItemCSH_DWKH", "单位开户信息"},
          {"MItemCSH_XQXX", "小区信息管理"},
          {"MItemCSH_ZXX", "幢信息管理"},
          {"MItemCSH_HXX", "户信息管理"},
          {"MItemCSH_ZHXX", "账户信息管理"},
          {"MItemCSH_Drv1", nullptr},
          {"MItemCSH_JSSYXZXX", "接收所有下载信息"}}},
        {"MItemYWCL", "业务处理",
         {{"MItemYWCL_JCYWGL", "缴存业务管理"},
          {"MItemYWCL_ZQYWGL", "支取业务管理"},
          {"MItemYWCL_ZCYWGL", "转存业务管理"},
          {"MItemYWCL_Drv", nullptr},
          {"MItemYWCL_JSYWLS", "接收业务流水"}}},
        {"MItemCXTJ", "查询统计", {}},
        {"MItemGDBB", "固定报表",
         {{"MItemGDBB_JCQC", "缴存清册"}, {"MItemGDBB_ZQQC", "支取清册"}, {"MItemGDBB_ZCQC", "转存清册"}}},
        {"MItemXTWH", "系统维护",
         {{"MItemXTWH_QXSZ", "权限设置"},
          {"MItemXTWH_Drv1", nullptr},
          {"MItemXTWH_SJBF1", "数据备份"},
          {"MItemXTWH_SJHF1", "数据恢复"},
          {"MItemXTWH_SJWH", "数据维护"},
          {"MItemXTWH_Drv2", nullptr},
          {"MItemXTWH_JSBJKH", "设置操作系统"},
          {"MItemXTWH_Drv4", nullptr},
          {"MItemXTWH_BBSJ", "版本升级"},
          {"MItemXTWH_DRJBSJ", "导入旧版数据"}}},
        {"MItemBZ", "帮助", {{"MItemBZ_GYBRJ", "关于本软件"}}},
    };
    return tree;
}

// Items only SYSTEM sees and uses.
const char* kSystemOnly[] = {"MItemXTWH_SJWH", "MItemXTWH_DRJBSJ"};
// Compares by string content, not pointer, over the two system-only names.
bool system_only(const char* name) {
    for (const char* n : kSystemOnly)
        if (std::string(n) == name) return true;
    return false;
}

// Top-level menus that the registry and business windows switch off while they are open.
const char* kWorkMenus[] = {"MItemYWCL", "MItemCXTJ", "MItemFZGN", "MItemGDBB", "MItemDWJK", "MItemXTWH"};

}  // namespace

// build_menus must run before apply_title_and_menus, which indexes items_ by name and needs every
// name already present.
MainWindow::MainWindow(palvor::AppState& state, store::Database& db, ui::Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), state_(state), db_(db), prompter_(prompter) {
    setObjectName("TPALVORMainForm");
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("MDIClient");
    // Viewport resizes reach eventFilter, which rescales the background.
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);
    statusBar()->setObjectName("StatusBar1");
    build_menus();
    apply_title_and_menus();

    // A failed load leaves background_ null, and update_background then does nothing.
    background_.load(QString::fromStdString(state_.data_root + "palvorback.bmp"));

    credentials_ = [this](Credentials& c) {
        // One window for all attempts, so the typed texts stay.
        if (!login_dialog_) login_dialog_ = new LoginDialog(this);
        return login_dialog_->ask(c);
    };
    // Polls every 10 ms; run_startup stops the timer, so the sequence starts at most once.
    startup_timer_ = new QTimer(this);
    startup_timer_->setInterval(10);
    connect(startup_timer_, &QTimer::timeout, this, [this] {
        // Without a window manager the frame may never be "activated"; half a second of being
        // shown counts as well.
        bool shown_long = shown_at_ && QDateTime::currentMSecsSinceEpoch() - shown_at_ > 500;
        // shown_at_ is 0 until the first show, so for a frame shown at t=1000 ms the check passes
        // from t=1501 ms.
        if (state_.main_window_activated || shown_long) run_startup();
    });
    startup_timer_->start();
}

// Captioned items call run_item with a copy of their name; separators get no connection.
QAction* MainWindow::add_item(QMenu* menu, const char* name, const char* caption) {
    QAction* a = caption ? menu->addAction(QString::fromUtf8(caption)) : menu->addSeparator();
    a->setObjectName(name);
    items_.insert(name, a);
    if (caption) connect(a, &QAction::triggered, this, [this, n = QString(name)] { run_item(n); });
    return a;
}

// Each top-level menu's action is stored under the menu's name, so menus and items share one name
// space in items_.
void MainWindow::build_menus() {
    for (const Menu& m : menu_tree()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(m.name);
        menu->menuAction()->setObjectName(m.name);
        items_.insert(m.name, menu->menuAction());
        for (const Item& it : m.items) {
            // 设置操作系统 becomes a submenu of three system choices; its own name maps to the submenu's
            // action.
            if (std::string(it.name) == "MItemXTWH_JSBJKH") {
                QMenu* sub = menu->addMenu(QString::fromUtf8(it.caption));
                sub->setObjectName(it.name);
                sub->menuAction()->setObjectName(it.name);
                items_.insert(it.name, sub->menuAction());
                add_item(sub, "MItemXTWH_Windwos98", "设置操作系统为 Windows 98");
                add_item(sub, "MItemXTWH_Windwos2000", "设置操作系统为 Windows 2000");
                add_item(sub, "MItemXTWH_WindwosXP", "设置操作系统为 Windows XP");
                continue;
            }
            add_item(menu, it.name, it.caption);
        }
    }
    // 退出 sits directly on the menu bar and closes the frame through closeEvent.
    QAction* exit = menuBar()->addAction(QString::fromUtf8("退出"));
    exit->setObjectName("MItemTC");
    items_.insert("MItemTC", exit);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // Shown only to SYSTEM after login.
    for (const char* name : kSystemOnly) {
        items_[name]->setVisible(false);
        items_[name]->setEnabled(false);
    }

    // Each variant item calls set_operating_system with the start directory and the prompter.
    auto os = [this](maintenance::OsVariant v) { maintenance::set_operating_system(state_.start_dir, v, prompter_); };
    set_command("MItemXTWH_Windwos98", [os] { os(maintenance::OsVariant::Windows98); });
    set_command("MItemXTWH_Windwos2000", [os] { os(maintenance::OsVariant::Windows2000); });
    set_command("MItemXTWH_WindwosXP", [os] { os(maintenance::OsVariant::WindowsXP); });
    set_command("MItemBZ_GYBRJ", [this] { show_about(); });
    // Registered as a no-op so run_item shows no not-available notice for it.
    set_command("MItemXTWH_SJWH", [] {});  // shown to SYSTEM, has no command
}

// A later call for the same name replaces the earlier command, as install_menu_commands does for
// backup, restore and import.
void MainWindow::set_command(const QString& item_name, std::function<void()> command) {
    commands_[item_name] = std::move(command);
}

// Null for an unknown name; value() inserts nothing.
QAction* MainWindow::menu_item(const QString& name) const { return items_.value(name, nullptr); }

// Items without a command get an information notice; the rest run through ui::run_command with the
// prompter.
void MainWindow::run_item(const QString& name) {
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        prompter_.inform(ui::caption::kInfo, msg::kNotYetAvailable);
        return;
    }
    ui::run_command(prompter_, *it);
}

// Touches every 基本信息 item, separator included, and each work menu present; MItemFZGN and MItemDWJK
// are not in the tree and are skipped by the value() lookup.
void MainWindow::set_work_menus_enabled(bool enabled) {
    for (const Menu& m : menu_tree())
        if (std::string(m.name) == "MItemCSH")
            for (const Item& it : m.items) items_[it.name]->setEnabled(enabled);
    for (const char* name : kWorkMenus)
        if (QAction* a = items_.value(name, nullptr)) a->setEnabled(enabled);
}

// Runs on each activation, after a work window is destroyed, and after restore and import.
void MainWindow::apply_title_and_menus() {
    setWindowTitle(QString::fromUtf8(msg::kWindowTitle));
    // Every top-level item and every item directly under it; the submenu of 设置操作系统 is left.
    for (const Menu& m : menu_tree()) {
        items_[m.name]->setEnabled(true);
        for (const Item& it : m.items)
            if (!system_only(it.name)) items_[it.name]->setEnabled(true);
    }
    items_["MItemTC"]->setEnabled(true);
    // Before login the system-only items stay disabled; afterwards they follow is_system_user.
    if (startup_done_)
        for (const char* name : kSystemOnly) items_[name]->setEnabled(state_.is_system_user);
    // A dialog closing activates the frame again; what an open window switched off stays off.
    for (const QStringList& held : held_off_)
        for (const QString& name : held)
            if (QAction* a = items_.value(name, nullptr)) a->setEnabled(false);
}

// A given list is returned as is; an empty one becomes the concrete names set_work_menus_enabled
// touches, so held_off_ can switch exactly those off again later.
QStringList MainWindow::expand(const QStringList& menus) const {
    if (!menus.isEmpty()) return menus;
    QStringList names;
    for (const Menu& m : menu_tree())
        if (std::string(m.name) == "MItemCSH")
            for (const Item& it : m.items) names << QString::fromUtf8(it.name);
    for (const char* name : kWorkMenus)
        if (items_.contains(name)) names << QString::fromUtf8(name);
    return names;
}

void MainWindow::set_menus_enabled(const QStringList& names, bool enabled) {
    // An empty list goes to set_work_menus_enabled; unknown names are ignored.
    if (names.isEmpty()) return set_work_menus_enabled(enabled);
    for (const QString& name : names)
        if (QAction* a = items_.value(name, nullptr)) a->setEnabled(enabled);
}

void MainWindow::open_work_window(QWidget* window, const QStringList& menus) {
    // Recorded before disabling, so every later apply_title_and_menus keeps these menus off while
    // the window lives.
    held_off_.insert(window, expand(menus));
    set_menus_enabled(menus, false);
    // Both the widget and its MDI frame delete themselves on close.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself takes its frame along.
    work_windows_closing_.push_back(connect(window, &QObject::destroyed, this, [this, window, sub = QPointer<QMdiSubWindow>(sub)] {
        // Skipped when the frame is already gone, as when closing the frame destroyed the window.
        if (sub) sub->close();
        held_off_.remove(window);
        // The entry is removed first, so this window's menus come back on.
        apply_title_and_menus();
    }));
    window->show();
    sub->showMaximized();
}

// Disconnecting keeps the destroyed handlers from touching items_ and held_off_ while the frame is
// torn down.
MainWindow::~MainWindow() {
    // Work windows still open go with the frame; their menus are gone by then.
    for (const auto& c : work_windows_closing_) disconnect(c);
}

int MainWindow::work_window_count() const { return int(mdi_->subWindowList().size()); }

// Returns at once when start-up is done or the timer has stopped, so a second call does nothing.
void MainWindow::run_startup() {
    if (startup_done_ || !startup_timer_->isActive()) return;
    startup_timer_->stop();
    // Both failure paths clear confirm_exit so close() skips the exit question.
    if (!run_startup_sequence(state_, db_, prompter_)) {
        state_.confirm_exit = false;
        close();
        return;
    }
    state_.confirm_exit = true;
    if (!login(state_, db_, prompter_, credentials_)) {
        state_.confirm_exit = false;
        close();
        return;
    }
    // Set before the system-only loop, so later apply_title_and_menus calls keep those items in
    // step with is_system_user.
    startup_done_ = true;
    for (const char* name : kSystemOnly) {
        items_[name]->setVisible(state_.is_system_user);
        items_[name]->setEnabled(state_.is_system_user);
    }
    show_unit();
}

void MainWindow::show_unit() {
    // Found by object name, so repeated calls reuse one label.
    auto* label = statusBar()->findChild<QLabel*>("UnitStatus");
    if (!label) {
        label = new QLabel(statusBar());
        label->setObjectName("UnitStatus");
        statusBar()->addWidget(label);
    }
    label->setText(QString::fromUtf8("单位：%1 %2    操作员：%3")
                       .arg(QString::fromStdString(state_.unit_dwdjh), QString::fromStdString(state_.unit_dwmc),
                            QString::fromStdString(state_.login_nameid)));
}

// Each activation reapplies title and menus and sets the flag the start-up timer polls.
void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        apply_title_and_menus();
        state_.main_window_activated = true;
    }
    QMainWindow::changeEvent(event);
}

// Only the first show time is kept; activateWindow asks for an activation that may never arrive.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_at_) shown_at_ = QDateTime::currentMSecsSinceEpoch();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When either flag says so, the frame closes at once, along with every work window.
    if (state_.exit_without_confirm || !state_.confirm_exit) {
        mdi_->closeAllSubWindows();
        event->accept();
        return;
    }
    // The default answer is no; declining ignores the event and keeps every work window open.
    if (prompter_.ask(ui::caption::kExit, msg::kConfirmExit, false)) {
        mdi_->closeAllSubWindows();
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize) update_background();
    return QMainWindow::eventFilter(watched, event);
}

// Skips a missing picture or an empty viewport; a 1024×600 viewport gets the picture stretched to
// exactly 1024×600.
void MainWindow::update_background() {
    if (background_.isNull()) return;
    QSize size = mdi_->viewport()->size();
    if (size.isEmpty()) return;
    // Stretched over the whole client area, not tiled.
    mdi_->setBackground(QBrush(background_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// Modal and on the stack; returns when the box is closed.
void MainWindow::show_about() {
    AboutBox box(this);
    box.exec();
}

}  // namespace shell
