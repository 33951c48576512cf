/*
 * Runs a banded report: a header band placed at the top of each page and a detail band printed
 * once per row, with its child bands after it. Rows from a RowSource become positioned texts and
 * lines on the pages of a Document. Hooks on the report and on each band run before and after
 * placing, and a before_print hook can disable its band for the current row. run() resets all
 * layout state, so the same Report can be run again.
 */
#include "ui/report/report.h"

#include "base/errors.h"

namespace ui::report {

Report::Report(QString title) : title_(std::move(title)) {}

// Checks only the header by name, then the detail band's own search.
Band* Report::band(std::string_view name) {
    if (header_.name() == name) return &header_;
    return detail_.find(name);
}

void Report::set_text(std::string_view label, const QString& text) {
    for (Band* b : {&header_, &detail_})
        if (b->element(label)) return b->set_text(label, text);
    // After the header and detail themselves, walks detail's descendants depth first; the first
    // band holding the label gets the text, and none holding it throws.
    std::vector<Band*> todo{&detail_};
    while (!todo.empty()) {
        Band* b = todo.back();
        todo.pop_back();
        if (b->element(label)) return b->set_text(label, text);
        for (auto& c : b->children()) todo.push_back(c.get());
    }
    throw palvor::Error("报表中没有标签 " + std::string(label));
}

Document Report::run() {
    doc_ = Document{title_, setup_, {}};
    current_.clear();
    row_number_ = 0;
    last_row_ = false;
    new_page_ = false;
    if (before_report) before_report(*this);

    // With no row source the detail band prints once, as row 1 and the last row, over an empty
    // record.
    if (!rows_) {
        last_row_ = true;
        row_number_ = 1;
        print_band(detail_);
    } else {
        // One row of look-ahead tells the hooks whether the current row is the last.
        Record next;
        bool have = rows_(next);
        while (have) {
            current_ = std::move(next);
            next = Record();
            have = rows_(next);
            // Example with three rows: the source is called four times, and the third row prints
            // with last_row_ true.
            last_row_ = !have;
            ++row_number_;
            print_band(detail_);
        }
    }
    return std::move(doc_);
}

void Report::start_page() {
    doc_.pages.emplace_back();
    new_page_ = false;
    // y_ restarts at the printable top. The header's before_print hook may disable it, which
    // leaves the page without a header.
    y_ = setup_.printable().top();
    if (header_.before_print) header_.before_print(header_);
    if (header_.enabled()) {
        place(header_, doc_.pages.back(), y_);
        y_ += header_.height();
        if (header_.after_print) header_.after_print(header_);
    }
}

void Report::print_band(Band& band) {
    if (band.before_print) band.before_print(band);
    // A disabled band skips its children too, because they are printed only from here.
    if (!band.enabled()) return;
    double bottom = setup_.printable().bottom();
    // A band that does not fit goes to the next page, unless the page is still empty.
    bool page_empty = !doc_.pages.empty() && y_ <= setup_.printable().top() + header_.height() + 1e-6;
    // Example: printable bottom 277, y_ 270 and a 10 mm band give 280 past 277, so a new page
    // starts. A band taller than a whole page is still placed on an empty page and runs past the
    // bottom.
    if (doc_.pages.empty() || new_page_ || (y_ + band.height() > bottom + 1e-6 && !page_empty)) start_page();
    place(band, doc_.pages.back(), y_);
    y_ += band.height();
    if (band.after_print) band.after_print(band);
    // Children follow their parent in the same pass, and each is checked for fit on its own.
    for (auto& child : band.children()) print_band(*child);
}

namespace {

// Adds one line for each edge bit set in frame.
void frame_lines(Page& page, const QRectF& r, unsigned frame, double width) {
    if (frame & FrameTop) page.lines.push_back({QLineF(r.topLeft(), r.topRight()), width});
    if (frame & FrameBottom) page.lines.push_back({QLineF(r.bottomLeft(), r.bottomRight()), width});
    if (frame & FrameLeft) page.lines.push_back({QLineF(r.topLeft(), r.bottomLeft()), width});
    if (frame & FrameRight) page.lines.push_back({QLineF(r.topRight(), r.bottomRight()), width});
}

}  // namespace

void Report::place(Band& band, Page& page, double top) {
    // Element geometry is relative to the printable left edge and the band's top.
    QPointF origin(setup_.printable().left(), top);
    for (const Element& e : band.elements()) {
        switch (e.kind) {
            case Element::Kind::Line:
                page.lines.push_back({e.line.translated(origin), e.line_width});
                break;
            case Element::Kind::Label:
            case Element::Kind::Field: {
                QRectF r = e.rect.translated(origin);
                // Labels show fixed text, and fields compute theirs from the current row, or
                // nothing without a value function. Empty text adds no text item, but the frame is
                // still drawn.
                QString text = e.kind == Element::Kind::Label ? e.text : (e.value ? e.value(current_) : QString());
                if (!text.isEmpty()) page.texts.push_back({r, text, e.font, e.align});
                frame_lines(page, r, e.frame, e.line_width);
                break;
            }
        }
    }
}

}  // namespace ui::report
