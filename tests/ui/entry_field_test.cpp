/*
 * Tests entry_field, which builds a QLineEdit for a catalogue column. Pasted text is filtered as
 * if typed, so only what the column accepts survives, and the field's maximum length and label
 * come from the catalogue. Each paste goes through the real application clipboard.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <memory>

#include "ui/entry_field.h"

namespace {

// What reaches a field by pasting is filtered as if it had been typed.
TEST(EntryField, PastedTextKeepsOnlyWhatTheColumnAccepts) {
    struct Case {
        const char* table;
        const char* column;
        const char* pasted;
        const char* kept;
    } cases[] = {
        {"jbxx_xqxxk", "xqbh", "12ab3", "123"},
        {"jbxx_xqxxk", "xqbh", "１２", ""},        // full-width digits are not digits
        {"jbxx_hxxk", "jzmj", "12.5.6元", "12.56"},  // one decimal point
        {"jbxx_xqxxk", "xqmc", "阳光'小区", "阳光'小区"},
    };
    for (const Case& c : cases) {
        // A fresh parent and field for each case, so every paste starts from an empty edit.
        QWidget parent;
        QLineEdit* edit = ui::entry_field(&parent, "Edit", c.table, c.column);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        edit->paste();
        // The column and the pasted text are streamed so that a failure names its case.
        EXPECT_EQ(edit->text().toStdString(), c.kept) << c.column << " " << c.pasted;
    }
}

TEST(EntryField, LengthAndLabelComeFromTheCatalogue) {
    QWidget parent;
    EXPECT_EQ(ui::entry_field(&parent, "EditXQMC", "jbxx_xqxxk", "xqmc")->maxLength(), 60);
    EXPECT_EQ(ui::entry_field(&parent, "EditXQBH", "jbxx_xqxxk", "xqbh")->maxLength(), 8);
    EXPECT_EQ(ui::field_label("jbxx_xqxxk", "xqdz").toStdString(), "小区地址：");
}

}  // namespace
