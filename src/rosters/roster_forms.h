#pragma once
// What the roster forms share: the list roster on the paged list report (A4, 16 rows a page, the
// header fields, page subtotal, grand total on page 1, signature footer), amount cells, the
// distinct-value lines of the certificates, and the framed forms (certificates, unit forms).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rosters/roster_kind.h"
#include "ui/report/list_column.h"
#include "ui/report/report.h"

namespace rosters {

inline constexpr int kRosterRowsPerPage = 16;

QString q(const std::string& s);
QString q(const char* s);

// Amounts of a list roster: "0.00" and blank when 0, in the rows and the page sums; the grand
// total (the window's result) always "0.00".
ui::report::ListColumn amount_column(QString caption, double width, std::function<double(const ui::report::Record&)> value,
                                     std::optional<double> grand = std::nullopt);
ui::report::ListColumn amount_column(QString caption, double width, const std::string& column,
                                     std::optional<double> grand = std::nullopt);

struct ListRosterSetup {
    QString title;
    std::vector<QStringList> header;  // the header fields, a line each
    std::vector<ui::report::ListColumn> columns;
    QString page_count_label;  // "户数小计："
    QString all_count_label;   // "户数合计："
    QStringList footer;
    QString note = {};
    ui::report::Orientation orientation = ui::report::Orientation::Portrait;
};
// The roster over the rows of the current choice.
RosterOutcome list_roster(Roster& roster, const ListRosterSetup& setup);

// A certificate line from the distinct values in order: "、" + each value, the leading "、"
// dropped, at most `max_bytes` GBK bytes cut on a character boundary, blanks trimmed; empty when
// there is no value (or only an empty one).
std::string value_line(const std::vector<std::string>& values, std::size_t max_bytes = 60);

// A form of framed cells on the engine's report: the centre's line and the title on top, then
// lines of cells; each cell shows a fixed caption or a value of the current row.
class FormSheet {
public:
    using Value = std::function<QString(const ui::report::Record&)>;
    struct Cell {
        std::string name;
        double width;  // share of the line
        Value value;
        bool caption = false;  // centred, as the printed form's captions
    };
    static Cell caption(const std::string& name, double width, const QString& text);
    static Cell value(const std::string& name, double width, Value v);
    static Cell text(const std::string& name, double width, const QString& text);

    FormSheet(const QString& title, double height);
    ui::report::Report& report() { return report_; }

    // Texts without frame across the width, the first left, the last right, others centred.
    void plain_line(const std::vector<std::pair<std::string, QString>>& texts, double height = 8);
    // A line of framed cells.
    void line(const std::vector<Cell>& cells, double height = 10);
    void gap(double mm) { y_ += mm; }

private:
    ui::report::Report report_;
    ui::report::Band& band_;
    double y_ = 0;
};

// Today for the forms' date lines.
QString today();

}  // namespace rosters
