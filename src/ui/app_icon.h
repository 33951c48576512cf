#pragma once
// The program's icon, drawn rather than shipped as a file; the build writes the desktop's PNGs
// from the same drawing.
#include <QIcon>
#include <QImage>

namespace ui {

QIcon app_icon();
// The icon at one size (square, transparent corners).
QImage app_icon_image(int size);

}  // namespace ui
