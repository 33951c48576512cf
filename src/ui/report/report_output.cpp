/*
 * Sends a laid-out Document to a printer, either directly or through Qt's print dialog, or to the
 * modal preview window. print() asks for the printer and the page range, then hands off to
 * print_to(), which paints each chosen page through paint_page.
 */
#include "ui/report/report_output.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "base/errors.h"
#include "ui/report/messages.h"
#include "ui/report/page_painter.h"
#include "ui/report/report_preview_dialog.h"

namespace ui::report {

void print_to(const Document& doc, QPrinter& printer, int first, int last) {
    int count = doc.page_count();
    first = std::max(1, first);
    // Example with 5 pages: first 0 and last 9 print pages 1 to 5; first 4 and last 2 print
    // nothing.
    last = (last <= 0 || last > count) ? count : last;
    if (first > last) return;
    // Full-page mode puts the painter's origin at the paper corner, matching the zero-margin page
    // layout.
    printer.setFullPage(true);
    printer.setPageLayout(page_layout(doc.setup));
    if (printer.docName().isEmpty()) printer.setDocName(doc.title);
    QPainter painter;
    if (!painter.begin(&printer)) throw palvor::Error(msg::kPrintFailed);
    // Page coordinates are millimetres; at 1200 dpi this is about 47.24 pixels a millimetre.
    double px_per_mm = printer.resolution() / 25.4;
    for (int i = first; i <= last; ++i) {
        if (i > first) printer.newPage();
        paint_page(painter, doc.pages[std::size_t(i - 1)], px_per_mm);
    }
    painter.end();
}

bool print(const Document& doc, QWidget* parent) {
    if (doc.pages.empty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page_layout(doc.setup));
    printer.setDocName(doc.title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8(msg::kPrintDialogTitle));
    dialog.setMinMax(1, doc.page_count());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    int first = 1, last = 0;
    // Without a chosen range the whole document prints, with last 0 meaning to the end. Errors
    // from print_to reach the caller.
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    print_to(doc, printer, first, last);
    return true;
}

void preview(std::shared_ptr<const Document> doc, QWidget* parent) {
    if (!doc || doc->pages.empty()) return;
    ReportPreviewDialog dialog(std::move(doc), parent);
    dialog.exec();
}

}  // namespace ui::report
