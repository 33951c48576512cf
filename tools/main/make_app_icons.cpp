// Writes the program's icon as PNGs for the desktop's hicolor theme:
//   make_app_icons OUTDIR  ->  OUTDIR/<n>x<n>/apps/palvor.png
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ui/app_icon.h"

int main(int argc, char** argv) {
    // The last argument 0 keeps any platform the caller already set; otherwise offscreen rendering
    // lets the tool run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_app_icons OUTDIR\n");
        return 2;
    }
    // Each size goes to OUTDIR/NxN/apps/palvor.png. The first failed save returns 1 and leaves the
    // earlier sizes written.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const auto dir = std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        if (!ui::app_icon_image(size).save(QString::fromStdString((dir / "palvor.png").string()), "PNG")) return 1;
    }
    return 0;
}
