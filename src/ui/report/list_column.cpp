/*
 * Factory functions build ListColumns. Each fills the text callback from a record column. Money
 * columns, and integer columns marked summed, also get the amount callback that the report adds to
 * page sums. The lambdas capture the column name by value.
 */
#include "ui/report/list_column.h"

#include <cmath>

#include "base/format.h"

namespace ui::report {

QString money_text(double value) { return QString::fromStdString(palvor::format_money(value)); }

ListColumn ListColumn::text_of(QString caption, double width, std::string column, Align align) {
    ListColumn c;
    c.caption = std::move(caption);
    c.width = width;
    c.align = align;
    c.text = [column = std::move(column)](const Record& r) { return QString::fromStdString(r.text(column)); };
    return c;
}

ListColumn ListColumn::money_of(QString caption, double width, std::string column, bool blank_zero) {
    ListColumn c;
    c.caption = std::move(caption);
    c.width = width;
    c.align = Align::Right;
    c.text = [column, blank_zero](const Record& r) {
        double v = r.number(column);
        // blank_zero affects only the cell text; the amount callback still returns the value.
        return blank_zero && v == 0 ? QString() : money_text(v);
    };
    c.amount = [column](const Record& r) { return r.number(column); };
    return c;
}

ListColumn ListColumn::integer_of(QString caption, double width, std::string column, bool blank_zero,
                                  bool summed) {
    ListColumn c;
    c.caption = std::move(caption);
    c.width = width;
    c.align = Align::Right;
    c.text = [column, blank_zero](const Record& r) {
        auto v = r.integer(column);
        return blank_zero && v == 0 ? QString() : QString::number(v);
    };
    if (summed) {
        c.amount = [column](const Record& r) { return double(r.integer(column)); };
        // Sums are kept as doubles, so the integer total is rounded back: a page sum of 7.0 shows
        // "7".
        c.total_text = [](double v) { return QString::number(std::llround(v)); };
    }
    return c;
}

// Without total_text, a total shows through the money formatter, as money_of columns need.
QString ListColumn::format_total(double value) const { return total_text ? total_text(value) : money_text(value); }

}  // namespace ui::report
