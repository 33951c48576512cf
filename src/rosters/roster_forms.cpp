/*
 * Builds the pieces the roster forms print with: amount columns for the paged list report, the
 * list roster itself, the certificates' value lines and the framed form sheets. list_roster takes
 * its rows from the roster's filtered query with its values bound, so the current choice decides
 * what is printed. FormSheet lays labels and fields onto one detail band from the top down, moving
 * a running y offset after each line; callers add lines in print order and then take report().
 */
#include "rosters/roster_forms.h"

#include "base/format.h"
#include "base/gbk.h"
#include "rosters/messages.h"
#include "rosters/roster.h"
#include "store/sqlite.h"
#include "ui/report/paged_list_report.h"
#include "ui/session.h"

namespace rosters {

using ui::report::Align;
using ui::report::Font;
using ui::report::ListColumn;
using ui::report::Record;

QString q(const std::string& s) { return QString::fromStdString(s); }
QString q(const char* s) { return QString::fromUtf8(s); }
QString today() { return q(palvor::today_text()); }

namespace {

// Blank whenever the money text is "0.00" or "-0.00", so a negative value that rounds to zero also
// prints empty; any other value goes through money_text.
QString blank_zero_money(double v) {
    return palvor::format_money(v) == "0.00" || palvor::format_money(v) == "-0.00" ? QString()
                                                                                  : ui::report::money_text(v);
}

}  // namespace

ListColumn amount_column(QString caption, double width, std::function<double(const Record&)> value,
                         std::optional<double> grand) {
    ListColumn c;
    c.caption = std::move(caption);
    c.width = width;
    c.align = Align::Right;
    // Rows and page subtotals use the blanking text, while the grand total always prints its
    // amount, 0.00 included; amount supplies the number the report sums.
    c.text = [value](const Record& r) { return blank_zero_money(value(r)); };
    c.amount = value;
    c.total_text = blank_zero_money;
    c.grand_text = [](double v) { return ui::report::money_text(v); };
    c.grand_total = grand;
    return c;
}

ListColumn amount_column(QString caption, double width, const std::string& column, std::optional<double> grand) {
    return amount_column(std::move(caption), width, [column](const Record& r) { return r.number(column); }, grand);
}

RosterOutcome list_roster(Roster& roster, const ListRosterSetup& s) {
    auto report = std::make_unique<ui::report::PagedListReport>();
    report->set_title(s.title);
    report->set_orientation(s.orientation);
    report->set_header_fields(s.header);
    report->set_columns(s.columns);
    report->set_rows_per_page(kRosterRowsPerPage);
    report->set_record_count(roster.record_count());
    report->set_subtotal(s.page_count_label);
    report->set_grand_total(s.all_count_label);
    report->set_footer(s.footer);
    if (!s.note.isEmpty()) report->set_footer_note(s.note);
    // Rows come from the filtered query of the current choice with its parameters bound, so a
    // choice made before this call changes the rows printed.
    report->set_query(roster.session().db, roster.filtered_query(), roster.filter_params());
    return {report->build()};
}

std::string value_line(const std::vector<std::string>& values, std::size_t max_bytes) {
    const std::string separator = "、";
    std::string line;
    for (const auto& v : values) line += separator + v;
    // No values gives length 0 and an empty line. Example: {"A","B"} gives "、A、B", the first
    // separator's bytes are dropped to "A、B", then it is cut to max_bytes on a character boundary
    // and outer blanks are trimmed.
    if (gbk::byte_length(line) < 3) return {};
    line = gbk::cut(line.substr(separator.size()), max_bytes);
    const auto b = line.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return line.substr(b, line.find_last_not_of(' ') - b + 1);
}

FormSheet::Cell FormSheet::caption(const std::string& name, double width, const QString& text) {
    return {name, width, [text](const Record&) { return text; }, true};
}
FormSheet::Cell FormSheet::value(const std::string& name, double width, Value v) { return {name, width, std::move(v), false}; }
FormSheet::Cell FormSheet::text(const std::string& name, double width, const QString& text) {
    return {name, width, [text](const Record&) { return text; }, false};
}

FormSheet::FormSheet(const QString& title, double height) : report_(title), band_(report_.detail()) {
    band_.set_height(height);
    const double width = report_.setup().printable().width();
    band_.add_label("QRLabelCentre", QRectF(0, 4, width, 8), q(msg::kCentreLine), Font{12, false}, Align::Center);
    band_.add_label("QRLabelTitle", QRectF(0, 12, width, 11), title, Font{17, true}, Align::Center);
    // The title ends at 23, so the first line starts 2 below it.
    y_ = 25;
}

void FormSheet::plain_line(const std::vector<std::pair<std::string, QString>>& texts, double height) {
    const double width = report_.setup().printable().width();
    // Equal parts: three texts on a width of 180 get 60 each, aligned left, centre and right; a
    // single text is left-aligned.
    const double part = width / double(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Align a = i == 0 ? Align::Left : (i + 1 == texts.size() ? Align::Right : Align::Center);
        band_.add_label(texts[i].first, QRectF(double(i) * part, y_, part, height), texts[i].second, Font{10.5, false}, a);
    }
    y_ += height;
}

void FormSheet::line(const std::vector<Cell>& cells, double height) {
    const double width = report_.setup().printable().width();
    double shares = 0;
    for (const auto& c : cells) shares += c.width;
    double x = 0;
    for (const auto& c : cells) {
        // Widths are shares, not sizes: shares 1, 2 and 1 on a width of 180 give cells of 45, 90
        // and 45, filling the printable width.
        const double w = width * c.width / shares;
        band_.add_field(c.name, QRectF(x, y_, w, height), c.value, Font{c.caption ? 10.5 : 10, false},
                        c.caption ? Align::Center : Align::Left, ui::report::FrameAll);
        x += w;
    }
    y_ += height;
}

}  // namespace rosters
