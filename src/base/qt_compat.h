#pragma once
// The few calls whose spelling differs between Qt 6 and Qt 5.15 (the Qt of the desktop
// distributions some units run). Every Qt version check of the program is here; everywhere else
// the code is valid in both.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTextStream>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QStringConverter>
#endif

namespace palvor::compat {

// Reads and writes the stream as UTF-8 (Qt 5 takes the locale's codec otherwise).
inline void set_utf8(QTextStream& stream) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::Utf8);
#else
    stream.setCodec("UTF-8");
#endif
}

// Where Qt's own translations (qtbase_zh_CN.qm) are installed.
inline QString qt_translations_path() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Scales the windows on a high-resolution screen as Qt 6 always does. Called before the
// application object is made.
inline void scale_for_high_dpi() {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
}

}  // namespace palvor::compat
