#pragma once
// Where a laid-out report goes on screen and paper: the preview window and a printer.
#include <QString>
#include <memory>

#include "ui/report/report_pdf.h"

class QPrinter;
class QWidget;

namespace ui::report {

// Prints pages first..last (1-based; 0 = to the end) on a set-up printer; throws palvor::Error.
void print_to(const Document& doc, QPrinter& printer, int first = 1, int last = 0);
// The print dialog, then printing. False when there is nothing to print or the user cancelled.
bool print(const Document& doc, QWidget* parent);
// The preview window, modal. Nothing happens for a document without pages.
void preview(std::shared_ptr<const Document> doc, QWidget* parent);

}  // namespace ui::report
