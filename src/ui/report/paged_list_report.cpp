/*
 * Builds a paged list report lazily. The setters store the rows or query, header lines and footer,
 * and drop any cached Document; build() makes a new one and keeps it until the next setter.
 * layout() scales the columns to the printable width and picks a row height so that rows_per_page
 * rows fit between the header and the closing bands. build() assembles a Report with a header
 * band, a detail band and optional subtotal, grand-total and footer child bands. The band
 * callbacks share one State that counts rows, pages and page sums while the report runs.
 */
#include "ui/report/paged_list_report.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/format.h"
#include "store/sqlite.h"
#include "ui/report/messages.h"
#include "ui/report/report.h"
#include "ui/report/report_pdf.h"

namespace ui::report {

namespace {

QString tr8(const char* text) { return QString::fromUtf8(text); }

// Fixed heights of the header and closing parts. The row height is instead computed by layout(),
// between kMinRowHeight and kMaxRowHeight.
constexpr double kTitleHeight = 12;
constexpr double kLineHeight = 6;
constexpr double kHeadingGap = 1;
constexpr double kHeadingHeight = 8;
constexpr double kTotalHeight = 7;
constexpr double kFooterHeight = 8;
constexpr double kMaxRowHeight = 8;
constexpr double kMinRowHeight = 4;

const Font kTitleFont{16, true};
const Font kLineFont{10, false};
const Font kHeadingFont{9.5, true};
const Font kTotalFont{9, false};

}  // namespace

struct PagedListReport::Layout {
    std::vector<double> x;  // left edge of each column (number column first) and the right edge
    double width = 0;
    int line_rows = 1;
    double header_height = 0;
    double row_height = kMaxRowHeight;
    Font row_font{9, false};

    // Spans columns from..to as indices into x, at the band's top; cells(0, 1, h) is the number
    // column.
    QRectF cells(std::size_t from, std::size_t to, double height) const {
        return QRectF(x[from], 0, x[to] - x[from], height);
    }
};

QStringList unit_header_lines(const std::string& dwdjh, const std::string& dwmc) {
    return {QString::fromUtf8("单位登记号：") + QString::fromStdString(dwdjh),
            QString::fromUtf8("单位名称：") + QString::fromStdString(dwmc)};
}

// Today's date and the record count; set_footer puts the first on the left and the last on the
// right.
QStringList date_and_count_footer(long long n) {
    return {QString::fromUtf8("打印日期：") + QString::fromStdString(palvor::today_text()),
            QString::fromUtf8("总记录数：") + QString::number(n)};
}

void PagedListReport::set_header_lines(QStringList lines) {
    header_rows_.clear();
    // Each line becomes a header row of a single field.
    for (const QString& line : lines) header_rows_.push_back({line});
    doc_.reset();
}

void PagedListReport::set_footer(const QStringList& texts) {
    doc_.reset();
    footer_.clear();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The first text is left-aligned, the last right-aligned and any between centred; a single
        // text stays left.
        Align a = i == 0 ? Align::Left : (i == texts.size() - 1 ? Align::Right : Align::Center);
        footer_.push_back({texts[i], a});
    }
}

void PagedListReport::set_rows(RowSource rows) {
    rows_ = std::move(rows);
    // Rows and a query exclude each other: setting one clears the other.
    db_ = nullptr;
    doc_.reset();
}

void PagedListReport::set_query(store::Database& db, std::string sql, SqlValues params) {
    db_ = &db;
    sql_ = std::move(sql);
    params_ = std::move(params);
    rows_ = nullptr;
    doc_.reset();
}

long long PagedListReport::record_count() const {
    // The count is read once from the query and then cached. With a row source and no stored
    // count, it throws.
    if (record_count_ < 0 && db_) {
        auto st = db_->prepare("SELECT count(*) FROM (" + sql_ + ")");
        bind_values(st, params_);
        record_count_ = st.step() ? st.integer(0) : 0;
    }
    if (record_count_ < 0) throw palvor::Error(msg::kNoRecordCount);
    return record_count_;
}

int PagedListReport::page_count() const {
    // Pages round up: 25 records at 10 per page give 2 full pages plus 1. A rows_per_page below 1
    // counts as 1.
    long long n = record_count(), r = std::max(1, rows_per_page_);
    return int(n / r + (n % r > 0 ? 1 : 0));
}

PagedListReport::Layout PagedListReport::layout() const {
    Layout L;
    QRectF area = setup_.printable();
    L.width = area.width();
    double total = number_width_;
    for (const auto& c : columns_) total += c.width;
    // Every width is scaled by the printable width over their sum. E.g. number 10 with columns 30
    // and 60 on a width of 190: the scale is 1.9 and x is 0, 19, 76, 190.
    double scale = total > 0 ? L.width / total : 1;
    L.x.push_back(0);
    L.x.push_back(number_width_ * scale);
    for (const auto& c : columns_) L.x.push_back(L.x.back() + c.width * scale);
    // The right edge is forced to the full width, so rounding leaves no gap.
    L.x.back() = L.width;

    // There is at least one line row, because the page labels need a line to sit on.
    L.line_rows = std::max<int>(1, int(header_rows_.size()));
    L.header_height = kTitleHeight + L.line_rows * kLineHeight + kHeadingGap + kHeadingHeight;
    double closing = (subtotal_ ? kTotalHeight : 0) + (grand_ ? kTotalHeight : 0) + (footer_.empty() ? 0 : kFooterHeight) +
                     (footer_note_.isEmpty() ? 0 : kLineHeight);
    double room = area.height() - L.header_height - closing;
    // The room per row is rounded down to a tenth and held between 4 and 8. E.g. 150 of room at 30
    // rows gives 5.0.
    L.row_height = std::clamp(std::floor(room / std::max(1, rows_per_page_) * 10) / 10, kMinRowHeight, kMaxRowHeight);
    // Rows shorter than 5.5 use an 8-point font, as the 5.0 above does.
    L.row_font.points = L.row_height >= 5.5 ? 9 : 8;
    return L;
}

namespace {

// The header: title, the lines under it with the page labels on the right, the column headings.
// A line of one field is named HeaderLine<n>, the fields of a longer line HeaderLine<n>_<k>.
void build_header(Band& header, const QString& title, const std::vector<QStringList>& lines,
                  const std::vector<QString>& headings, double width, const std::vector<double>& x, int line_rows) {
    header.add_label("QRLabelTitle", QRectF(0, 0, width, kTitleHeight), title, kTitleFont, Align::Center);
    // The right quarter of the width is kept for the page labels.
    double right = width * 0.25;
    for (int i = 0; i < line_rows; ++i) {
        double top = kTitleHeight + i * kLineHeight;
        const QStringList fields = std::size_t(i) < lines.size() ? lines[std::size_t(i)] : QStringList();
        // Below the page labels a line of several fields puts its last one on the right, under them.
        const bool below_labels = line_rows > 2 && i >= 2 && fields.size() > 1;
        const qsizetype shared = below_labels ? fields.size() - 1 : fields.size();
        const double part = (width - right) / std::max<double>(1, double(shared));
        for (qsizetype k = 0; k < fields.size(); ++k) {
            const bool last = below_labels && k == fields.size() - 1;
            header.add_label("HeaderLine" + std::to_string(i + 1) + (fields.size() > 1 ? "_" + std::to_string(k + 1) : ""),
                             last ? QRectF(width - right, top, right, kLineHeight)
                                  : QRectF(double(k) * part, top, part, kLineHeight),
                             fields[k], kLineFont, last ? Align::Right : Align::Left);
        }
        if (line_rows == 1) {
            header.add_label("QRLabelPageCount", QRectF(width - right, top, right / 2, kLineHeight), {}, kLineFont,
                             Align::Right);
            header.add_label("QRLabelPageNo", QRectF(width - right / 2, top, right / 2, kLineHeight), {}, kLineFont,
                             Align::Right);
        } else if (i < 2) {
            header.add_label(i == 0 ? "QRLabelPageCount" : "QRLabelPageNo",
                             QRectF(width - right, top, right, kLineHeight), {}, kLineFont, Align::Right);
        }
    }
    double top = kTitleHeight + line_rows * kLineHeight + kHeadingGap;
    // Headings follow x, so headings[0], the number caption, covers x[0]..x[1].
    for (std::size_t i = 0; i < headings.size(); ++i)
        header.add_label("Heading" + std::to_string(i), QRectF(x[i], top, x[i + 1] - x[i], kHeadingHeight),
                         headings[i], kHeadingFont, Align::Center, FrameAll);
}

// A total row: the label and the count over the columns before the first summed one, then one
// cell per column (the sum where the column is summed). Cells are named prefix + "Count" and
// prefix + "Sum" + column index.
void build_total_row(Band& band, const std::string& prefix, const QString& label, const std::vector<double>& x,
                     const std::vector<ListColumn>& columns) {
    const unsigned cell = FrameLeft | FrameRight | FrameBottom;
    // first is the 1-based index of the first summed column, which is also its left edge in x.
    // With no summed column it ends at columns.size() + 1, the right edge.
    std::size_t first = 1;
    while (first <= columns.size() && !columns[first - 1].summed()) ++first;
    // If the number column and column 1 are both unsummed, the label covers those two and the
    // count covers the rest up to first. Otherwise the two split that span in half; with column 1
    // summed, they share the number column.
    if (first >= 3) {
        band.add_label(prefix + "Label", QRectF(x[0], 0, x[2] - x[0], kTotalHeight), label, kTotalFont,
                       Align::Center, cell);
        band.add_label(prefix + "Count", QRectF(x[2], 0, x[first] - x[2], kTotalHeight), {}, kTotalFont,
                       Align::Left, cell);
    } else {
        double mid = (x[0] + x[first]) / 2;
        band.add_label(prefix + "Label", QRectF(x[0], 0, mid - x[0], kTotalHeight), label, kTotalFont,
                       Align::Center, cell);
        band.add_label(prefix + "Count", QRectF(mid, 0, x[first] - mid, kTotalHeight), {}, kTotalFont,
                       Align::Left, cell);
    }
    // Every column from the first summed one gets a cell, summed or not, named by the same 1-based
    // index as Column<i> in the detail band.
    for (std::size_t i = first; i <= columns.size(); ++i)
        band.add_label(prefix + "Sum" + std::to_string(i), QRectF(x[i], 0, x[i + 1] - x[i], kTotalHeight), {},
                       kTotalFont, Align::Right, cell);
}

}  // namespace

std::shared_ptr<const Document> PagedListReport::build() {
    // A cached document is returned until a setter clears it.
    if (doc_) return doc_;
    long long n = record_count();
    // No records, or no columns, give an empty document that keeps only the title and setup; it is
    // cached as well.
    if (n <= 0 || columns_.empty()) {
        auto empty = std::make_shared<Document>();
        empty->title = title_;
        empty->setup = setup_;
        return doc_ = empty;
    }
    const int r = std::max(1, rows_per_page_);
    const Layout L = layout();
    const int pages = page_count();

    Report report(title_);
    report.setup() = setup_;

    struct State {
        int page = 1;
        int on_page = 0;
        long long printed = 0;
        long long number = 0;
        std::vector<double> sums;
    };
    auto st = std::make_shared<State>();
    // Sizes the sums to one per column, all zero.
    auto reset_sums = [st, this] { st->sums.assign(columns_.size(), 0.0); };

    // A. Start of printing.
    report.before_report = [st, reset_sums](Report&) {
        *st = State{};
        reset_sums();
    };

    std::vector<QString> headings{tr8(msg::kNumberCaption)};
    for (const auto& c : columns_) headings.push_back(c.caption);
    Band& header = report.page_header();
    header.set_height(L.header_height);
    build_header(header, title_, header_rows_, headings, L.width, L.x, L.line_rows);
    // The page count is fixed text set once here; only the page number is set again before each
    // header prints.
    header.set_text("QRLabelPageCount", tr8(msg::kPageCountText).arg(pages));
    header.before_print = [st](Band& b) { b.set_text("QRLabelPageNo", tr8(msg::kPageNumberText).arg(st->page)); };

    const unsigned cell = FrameLeft | FrameRight | FrameBottom;
    Band& detail = report.detail();
    detail.set_height(L.row_height);
    // The number cell shows st->number after before_print has incremented it, so the first row
    // reads 1.
    detail.add_field("QRXH", L.cells(0, 1, L.row_height), [st](const Record&) { return QString::number(st->number); },
                     L.row_font, Align::Center, cell);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        detail.add_field("Column" + std::to_string(i + 1), L.cells(i + 1, i + 2, L.row_height), columns_[i].text,
                         L.row_font, columns_[i].align, cell);

    // B. Before each row: count it and add its amounts to the page sums.
    detail.before_print = [st, this, &report](Band&) {
        ++st->on_page;
        ++st->printed;
        ++st->number;
        // Only columns with an amount callback add to the sums; a column with just a grand_total
        // adds nothing.
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].amount) st->sums[i] += columns_[i].amount(report.record());
    };

    Band* subtotal = nullptr;
    Band* grand = nullptr;
    Band* footer = nullptr;
    if (subtotal_) {
        subtotal = &detail.add_child("ChildBandPgSum", kTotalHeight);
        build_total_row(*subtotal, "PgSum", tr8(msg::kPageSubtotal), L.x, columns_);
        // D. The page's row count and sums.
        subtotal->before_print = [st, this](Band& b) {
            // The count text is subtotal_label_ followed by the page's row count. Columns without
            // an amount keep an empty sum cell.
            b.set_text("PgSumCount", subtotal_label_ + QString::number(st->on_page));
            for (std::size_t i = 0; i < columns_.size(); ++i)
                if (columns_[i].amount)
                    b.set_text("PgSumSum" + std::to_string(i + 1), columns_[i].format_total(st->sums[i]));
        };
    }
    if (grand_) {
        grand = &detail.add_child("ChildBandAllSum", kTotalHeight);
        build_total_row(*grand, "AllSum", tr8(msg::kGrandTotal), L.x, columns_);
        // These texts are set once: the count is all n records, and sums are only the caller's
        // grand_total values, not totals of the page sums.
        grand->set_text("AllSumCount", grand_label_ + QString::number(n));
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].grand_total)
                grand->set_text("AllSumSum" + std::to_string(i + 1), columns_[i].format_grand(*columns_[i].grand_total));
    }
    if (!footer_.empty()) {
        const double note = footer_note_.isEmpty() ? 0 : kLineHeight;
        footer = &detail.add_child("ChildBandFt", kFooterHeight + note);
        // Footer texts share the width equally; three texts on 180 get 60 each.
        double w = L.width / double(footer_.size());
        for (std::size_t i = 0; i < footer_.size(); ++i)
            footer->add_label("Footer" + std::to_string(i + 1), QRectF(i * w, 0, w, kFooterHeight), footer_[i].text,
                              kLineFont, footer_[i].align);
        if (note > 0)
            footer->add_label("FooterNote", QRectF(0, kFooterHeight, L.width, note), footer_note_, kTotalFont);
    }

    // E. After the closing bands of a full page that is not the last: next page.
    auto next_page = [st, reset_sums, r, &report] {
        // A new page starts only when the page is full and rows remain, so a last row that fills a
        // page starts no empty page.
        if (st->on_page >= r && !report.is_last_row()) {
            st->on_page = 0;
            reset_sums();
            ++st->page;
            report.new_page();
        }
    };
    // C. After each row: the closing bands print only after the last row of a page.
    detail.after_print = [=, &report](Band&) {
        // close is true after the r-th row of a page or after the last row. With r = 10 and 25
        // rows, that is after rows 10, 20 and 25.
        bool close = st->on_page >= r || report.is_last_row();
        if (subtotal) subtotal->set_enabled(close);
        // The grand-total band is enabled only when page 1's closing bands print.
        if (grand) grand->set_enabled(close && st->page == 1);
        if (footer) footer->set_enabled(close);
        // With no closing bands, the page break follows the row directly.
        if (!subtotal && !grand && !footer) next_page();
    };
    // E runs once, after whichever closing band prints last on the page.
    std::vector<Band*> closing;
    for (Band* b : {subtotal, grand, footer})
        if (b) closing.push_back(b);
    // Each closing band checks for a later band in the list that is still enabled. A disabled
    // later band, such as the grand total after page 1, does not hold back the break.
    for (std::size_t i = 0; i < closing.size(); ++i)
        closing[i]->after_print = [=](Band&) {
            for (std::size_t k = i + 1; k < closing.size(); ++k)
                if (closing[k]->enabled()) return;
            next_page();
        };

    if (!rows_ && !db_) throw palvor::Error(msg::kNoData);
    // Uses the row source when one was set, else rows read from the stored query with its
    // parameters.
    report.set_rows(rows_ ? std::move(rows_) : rows_from_query(*db_, sql_, params_));
    // The finished document is cached and shared with later callers.
    auto doc = std::make_shared<Document>(report.run());
    return doc_ = doc;
}

// Builds or reuses the document and writes it to `path`.
void PagedListReport::write_pdf(const QString& path) { ui::report::write_pdf(*build(), path); }

}  // namespace ui::report
