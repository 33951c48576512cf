// The desktop program. Its data root: `--data DIR`, else the working directory when it is one,
// else the user's own (created on the first start); the program works inside it.
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/qt_compat.h"
#include "base/version.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/work_windows.h"
#include "registry/receptions.h"
#include "store/data_root.h"
#include "store/sqlite.h"
#include "ui/app_icon.h"
#include "ui/captions.h"
#include "ui/progress_window.h"
#include "ui/qt_prompter.h"
#include "ui/session.h"

namespace {

// The options of palvor; Qt's own are left to QApplication.
struct Options {
    bool version = false;
    std::string data;
};

Options take_options(int& argc, char** argv) {
    Options o;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            o.version = true;
        else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            o.data = argv[++i];
        else if (std::strncmp(argv[i], "--data=", 7) == 0)
            o.data = argv[i] + 7;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    store::keep_created_files_private();
    const Options options = take_options(argc, argv);
    if (options.version) {
        std::cout << "palvor " << palvor::version() << "\n";
        return 0;
    }
    palvor::compat::scale_for_high_dpi();
    QApplication app(argc, argv);
    QApplication::setApplicationName("palvor");
    QApplication::setWindowIcon(ui::app_icon());
    // Qt's own dialogs (file chooser, print dialog) in Chinese.
    QTranslator qt_zh;
    if (qt_zh.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                   palvor::compat::qt_translations_path()))
        QApplication::installTranslator(&qt_zh);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Only when installed: an unknown family resolves to another one.
    if (QFont font("WenQuanYi Zen Hei"); QFontInfo(font).family() == font.family()) {
        font.setPointSize(10);
        QApplication::setFont(font);
    }

    registry::register_receptions();
    palvor::AppState state;
    try {
        const auto root = store::choose_data_root(options.data, std::filesystem::current_path(), std::cerr);
        std::filesystem::current_path(root);
        state.set_directories(root.string());
    } catch (const std::exception& e) {
        std::cerr << "palvor: " << e.what() << "\n";
        QMessageBox::critical(nullptr, QString::fromUtf8(ui::caption::kWarning), QString::fromUtf8(e.what()));
        return 1;
    }
    // Held for the whole run: a restore or import in another program waits for this one.
    store::RootLock root_lock;
    std::vector<std::string> repairs;
    try {
        root_lock = shell::claim_data_root(state.data_root, repairs);
    } catch (const std::exception& e) {
        std::cerr << "palvor: " << e.what() << "\n";
        QMessageBox::warning(nullptr, QString::fromUtf8(ui::caption::kWarning), QString::fromUtf8(e.what()));
        return 1;
    }
    store::Database db;
    ui::QtPrompter prompter(nullptr, &state);
    if (!repairs.empty()) {
        std::string text;
        for (const auto& line : repairs) {
            std::cerr << "palvor: " << line << "\n";
            text += line + "\n";
        }
        prompter.inform(ui::caption::kHint, text);
    }
    shell::MainWindow window(state, db, prompter);
    if (!shell::prepare_tables(state, db, prompter)) return 1;

    ui::ProgressWindow progress(&window);
    ui::Session session{state, db, prompter, progress};
    shell::install_work_windows(window, session);

    // Without a window manager "maximised" means nothing; start at the screen's size anyway.
    if (QScreen* screen = QApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
