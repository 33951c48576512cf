/*
 * Tests the report engine. A Report has a page header band and a detail band, each holding labels
 * and data fields, and hooks that run before and after a band prints. run() lays out one detail
 * band per record into a Document made of pages of positioned texts and frame lines. numbers(n)
 * supplies records 1 to n in the field "n".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "ui/report/report.h"

using namespace ui::report;

namespace {

std::vector<Record> numbers(int n) {
    std::vector<Record> rows;
    for (int i = 1; i <= n; ++i) {
        Record r;
        r.set("n", i);
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

// Hooks run in band order; a child band switched on after a row prints under it; a new page
// requested from a hook starts with the page header.
TEST(ReportEngine, HooksChildBandsAndNewPageFromCode) {
    Report report("T");
    std::vector<std::string> events;
    report.before_report = [&](Report&) { events.push_back("report"); };
    Band& header = report.page_header();
    header.set_height(10);
    header.add_label("PageNo", QRectF(0, 0, 50, 10), {});
    // The header's hook fills in the page number each time the header prints, giving P1 and P2.
    header.before_print = [&](Band& b) { b.set_text("PageNo", QString("P%1").arg(report.page_number())); };
    Band& detail = report.detail();
    detail.set_height(5);
    detail.add_field("N", QRectF(0, 0, 20, 5), "n", {}, Align::Right, FrameAll);
    detail.before_print = [&](Band&) { events.push_back("before " + report.record().text("n")); };
    Band& even = detail.add_child("Even", 5);
    even.add_label("EvenText", QRectF(0, 0, 20, 5), "even");
    // The child band starts switched off; the detail's after_print switches it on only for even n,
    // so it prints under row 2 only.
    even.set_enabled(false);
    detail.after_print = [&](Band&) {
        events.push_back("after " + report.record().text("n"));
        even.set_enabled(report.record().integer("n") % 2 == 0);
    };
    even.after_print = [&](Band&) {
        events.push_back("even");
        // A new page requested from the child's hook makes row 3 start page 2, headed by P2.
        if (report.record().integer("n") == 2) report.new_page();
    };
    report.set_rows(rows_from(numbers(3)));

    Document doc = report.run();
    // "even" appears only after row 2, because the child band is switched off for rows 1 and 3.
    EXPECT_EQ(events, (std::vector<std::string>{"report", "before 1", "after 1", "before 2", "after 2", "even",
                                                "before 3", "after 3"}));
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.pages[0].text_list(), (QStringList{"P1", "1", "2", "even"}));
    EXPECT_EQ(doc.pages[1].text_list(), (QStringList{"P2", "3"}));
    // Positions: header at the top margin, rows stacked under it, frames as four rules each.
    EXPECT_DOUBLE_EQ(doc.pages[0].texts[1].rect.top(), 20.0);
    EXPECT_DOUBLE_EQ(doc.pages[0].texts[2].rect.top(), 25.0);
    // Page 2 holds only row 3, whose field is framed on all sides, which gives four lines.
    EXPECT_EQ(doc.pages[1].lines.size(), 4u);
}

TEST(ReportEngine, OverflowBreaksPageAndLandscapeTurnsPaper) {
    Report report;
    report.setup().orientation = Orientation::Landscape;
    report.page_header().set_height(20);
    report.page_header().add_label("H", QRectF(0, 0, 100, 20), "表头");
    report.detail().set_height(10);
    report.detail().add_field("N", QRectF(0, 0, 20, 10), "n");
    report.set_rows(rows_from(numbers(40)));
    Document doc = report.run();
    // 210 - 20 mm of paper minus the 20 mm header leaves room for 17 rows of 10 mm.
    EXPECT_EQ(doc.setup.paper_size(), QSizeF(297, 210));
    ASSERT_EQ(doc.page_count(), 3);
    EXPECT_EQ(doc.pages[0].count("表头"), 1);
    // 18 texts on page 1: the header plus 17 rows; pages 2 and 3 then hold rows 18 to 34 and 35 to
    // 40.
    EXPECT_EQ(doc.pages[0].texts.size(), 18u);
    // Index 0 is the repeated header, so index 1 is the first row of the page.
    EXPECT_EQ(doc.pages[1].text_list().at(1), "18");
    EXPECT_EQ(doc.pages[2].text_list().last(), "40");
}

TEST(ReportEngine, FormWithoutDataPrintsOnceAndEmptyDataPrintsNothing) {
    Report form;
    form.detail().set_height(50);
    form.detail().add_label("Title", QRectF(0, 0, 100, 10), {});
    form.set_text("Title", "公共维修基金交存书");
    // A report with no rows set prints its detail band once, as a form.
    Document one = form.run();
    ASSERT_EQ(one.page_count(), 1);
    EXPECT_EQ(one.pages[0].text_list(), QStringList{"公共维修基金交存书"});

    Report empty;
    empty.page_header().set_height(10);
    empty.detail().set_height(5);
    empty.set_rows(rows_from(std::vector<Record>{}));
    // An empty row set gives no pages at all, not even the page header.
    EXPECT_EQ(empty.run().page_count(), 0);
    // Setting the text of an element name that does not exist throws.
    EXPECT_THROW(empty.set_text("Missing", "x"), palvor::Error);
}
