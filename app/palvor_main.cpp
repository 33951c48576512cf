// The desktop program. The working directory at start is the data root.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <clocale>
#include <filesystem>

#include "base/app_state.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "shell/work_windows.h"
#include "registry/receptions.h"
#include "store/sqlite.h"
#include "ui/app_icon.h"
#include "ui/progress_window.h"
#include "ui/qt_prompter.h"
#include "ui/session.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    QApplication app(argc, argv);
    QApplication::setApplicationName("palvor");
    QApplication::setWindowIcon(ui::app_icon());
    // Qt's own dialogs (file chooser, print dialog) in Chinese.
    QTranslator qt_zh;
    if (qt_zh.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_zh);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    if (QFontDatabase::families().contains("WenQuanYi Zen Hei")) {
        QFont font("WenQuanYi Zen Hei");
        font.setPointSize(10);
        QApplication::setFont(font);
    }

    registry::register_receptions();
    palvor::AppState state;
    state.set_directories(std::filesystem::current_path().string());
    store::Database db;
    ui::QtPrompter prompter(nullptr, &state);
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
