#pragma once
// A laid-out report as a PDF file; needs fonts but no screen, so palvorctl writes it too.
#include <QPageLayout>
#include <QString>

#include "ui/report/page_model.h"

namespace ui::report {

// A4 in the report's orientation; margins are part of the page model, so the device gets none.
QPageLayout page_layout(const PageSetup& setup);
// Writes all pages to a PDF file, replacing it only when complete; throws palvor::Error.
void write_pdf(const Document& doc, const QString& path);

}  // namespace ui::report
