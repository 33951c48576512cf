// The main of every test program: widget tests run under a QApplication on the offscreen
// platform, the others under a QGuiApplication (reports still need fonts).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#ifdef PALVOR_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::setlocale(LC_ALL, "C.UTF-8");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
