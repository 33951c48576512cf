#pragma once
// 版本升级管理窗口 (TBBZDSJForm): 检测 lists the files of the maker's current release that are
// newer than the ones taken last time, 下载 fetches the checked rows into update/ showing each
// row's state, and when the installer came down the program ends (after the exit question) and
// starts it.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QPushButton;
class QTreeWidget;

namespace ui {
struct Session;
}

namespace maintenance {

class VersionUpgrade;

class UpdateWindow : public QWidget {
    Q_OBJECT
public:
    explicit UpdateWindow(ui::Session& session, QWidget* parent = nullptr);
    ~UpdateWindow() override;

    // The upgrade server (tests and other installations point it elsewhere).
    void set_server(const std::string& server);
    // How the program is ended: true when it really ends (default: closing the main window,
    // which asks the exit question).
    void set_end_program(std::function<bool()> end) { end_program_ = std::move(end); }
    // How the installer is started (default: start_installer).
    void set_start_installer(std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> start) {
        start_installer_ = std::move(start);
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void check();
    void download();
    void show_state(std::size_t row);

    ui::Session& session_;
    std::unique_ptr<VersionUpgrade> upgrade_;
    QTreeWidget* list_;
    QPushButton* check_;
    QPushButton* download_;
    bool busy_ = false;
    std::function<bool()> end_program_;
    std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> start_installer_;
};

}  // namespace maintenance
