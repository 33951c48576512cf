/*
 * Turns a Document into an A4 PDF at 600 dpi, taking the page layout from the report's orientation
 * and painting each page through paint_page.
 */
#include "ui/report/report_pdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "base/errors.h"
#include "ui/report/messages.h"
#include "ui/report/page_painter.h"

namespace ui::report {

QPageLayout page_layout(const PageSetup& setup) {
    // Margins are part of the page model, so the device itself gets none.
    return QPageLayout(QPageSize(QPageSize::A4),
                       setup.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void write_pdf(const Document& doc, const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a throw on
    // the way leaves any earlier file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw palvor::Error(msg::kPdfWriteFailed + path.toStdString() + "（" + file.errorString().toStdString() + "）");
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(page_layout(doc.setup));
        writer.setResolution(600);
        writer.setTitle(doc.title);
        writer.setCreator(QString::fromUtf8(msg::kPdfCreator));
        QPainter painter;
        if (!painter.begin(&writer)) throw palvor::Error(msg::kPdfWriteFailed + path.toStdString());
        // At 600 dpi this is about 23.62 pixels a millimetre.
        double px_per_mm = writer.resolution() / 25.4;
        for (std::size_t i = 0; i < doc.pages.size(); ++i) {
            if (i) writer.newPage();
            paint_page(painter, doc.pages[i], px_per_mm);
        }
        painter.end();
    }
    if (!file.commit())
        throw palvor::Error(msg::kPdfWriteFailed + path.toStdString() + "（" + file.errorString().toStdString() + "）");
}

}  // namespace ui::report
