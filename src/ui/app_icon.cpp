/*
 * Paints the program icon at run time as a rounded dark-blue square with the character 维 in bold
 * white. app_icon bundles that drawing at 16, 32 and 64 pixels into one QIcon.
 */
#include "ui/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace ui {

QImage app_icon_image(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setBrush(QColor(33, 82, 140));
    p.setPen(Qt::NoPen);
    // The corner radius is one sixth of the side, so a 64-pixel icon gets about 10.7.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QFont f("WenQuanYi Zen Hei");
    f.setPixelSize(int(size * 0.7));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QString::fromUtf8("维"));
    p.end();
    return img;
}

QIcon app_icon() {
    QIcon icon;
    for (int size : {16, 32, 64}) icon.addPixmap(QPixmap::fromImage(app_icon_image(size)));
    return icon;
}

}  // namespace ui
