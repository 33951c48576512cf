/*
 * Checks the two unit forms built from the database as report documents. The registration form
 * must fit one page and show the unit's fields. Only the checked submitted documents may be
 * listed, on evenly spaced lines, with the free-text note on the same line to the right of the
 * "other" item. The account-opening form is written to PDF, and its extracted text must contain
 * the title and field values in Chinese.
 */
#include <gtest/gtest.h>


#include "registry/unit_forms.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "support/pdf_text.h"
#include "ui/report/report_pdf.h"

using testing_support::DataRoot;

namespace {

// Returns the first text item whose text equals the given UTF-8 string exactly, or null when none
// does; callers assert non-null before dereferencing.
const ui::report::TextItem* find(const ui::report::Page& page, const char* text) {
    for (const auto& t : page.texts)
        if (t.text == QString::fromUtf8(text)) return &t;
    return nullptr;
}

}  // namespace

TEST(UnitForms, SubmittedDocumentsStandOnLinesWithoutGapsAndTheNoteBesideOther) {
    DataRoot root;
    // Three of the six document flags are set, so three item lines are expected, and the label of
    // the unset first flag must not appear.
    root.db.exec(
        "UPDATE jbxx_dwdjk SET dwmc = '滨江市阳光物业管理有限公司', dwfrzg = '法人', dwxzdm = '300303', dwzl1 = 0,"
        " dwzl2 = 1, dwzl3 = 1, dwzl4 = 0, dwzl5 = 0, dwzl6 = 1, dwzl6zm = '房产证复印件'");
    const ui::report::Document doc = registry::registration_form(root.db);
    ASSERT_EQ(doc.page_count(), 1);
    const ui::report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.contains(QString::fromUtf8("单  位  登  记  信  息  表")));
    for (const char* text : {"单位登记号", "000001", "单位全称", "滨江市阳光物业管理有限公司", "是否具有法人资格", "法人",
                             "单位性质", "300303", "申请资料信息"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    const auto* first = find(page, "法人证书副本");
    const auto* second = find(page, "营业执照副本");
    const auto* third = find(page, "其它（请注明）");
    const auto* note = find(page, "房产证复印件");
    ASSERT_TRUE(first && second && third && note);
    EXPECT_FALSE(page.contains(QString::fromUtf8("单位设立批准文件")));
    // The distance between the first two listed items; the third must follow at exactly the same
    // distance, so unchecked items leave no empty line between checked ones.
    const double step = second->rect.top() - first->rect.top();
    EXPECT_GT(step, 0);
    EXPECT_DOUBLE_EQ(third->rect.top() - second->rect.top(), step);
    // Same top as the "other" item and further right: the note shares that item's line.
    EXPECT_DOUBLE_EQ(note->rect.top(), third->rect.top());
    EXPECT_GT(note->rect.left(), third->rect.left());
}

TEST(UnitForms, TheAccountOpeningFormAsPdfReadsBackInChinese) {
    DataRoot root;
    root.db.exec("UPDATE jbxx_dwxxk SET dwjbbm = '财务部', dwlxr = '钱丽华', khyhjhh = '中国建设银行 105', yhzh = '3300123'");
    const auto pdf = root.dir / "form.pdf";
    ui::report::write_pdf(registry::unit_account_form(root.db), QString::fromStdString(pdf.string()));
    // The layout spreads the title's letters: compare without blanks.
    QString content = QString::fromStdString(testing_support::pdf_text(pdf, true));
    content.remove(QLatin1Char(' '));
    // The bank value holds a space in the database; with all blanks removed it is looked for
    // without one.
    for (const char* s : {"单位开户信息表", "开户银行及行号", "中国建设银行105", "财务部", "钱丽华", "3300123"})
        EXPECT_TRUE(content.contains(QString::fromUtf8(s))) << s << "\n" << content.toStdString();
}
