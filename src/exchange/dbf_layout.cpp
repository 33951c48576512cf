/*
 * Builds dBase field lists whose text widths come from the store catalogue. text_from looks up a
 * catalogue column and throws palvor::Error naming table and column when the column is absent.
 * deposit_report_layout builds its list once, on first call, and keeps it in a function-local
 * static.
 */
#include "exchange/dbf_layout.h"

#include <algorithm>

#include "base/errors.h"
#include "store/catalogue.h"

namespace exchange {

using store::DbfField;

// The width is the larger of the catalogue width and `minimum`: a column 40 wide with minimum 48
// gives a 48-byte field, as for fhmc below.
DbfField text_from(std::string name, const char* table, const char* column, int minimum) {
    const store::Column* c = store::table(table).column(column);
    if (!c) throw palvor::Error(std::string("目录中没有列 ") + table + "." + column);
    return DbfField::text(std::move(name), std::max(c->width, minimum));
}

const std::vector<DbfField>& deposit_report_layout() {
    // Built on first call only. If text_from throws, the static stays uninitialised and the next
    // call tries again, as C++ does for local statics.
    static const std::vector<DbfField> fields = [] {
        // Most report fields take their widths from the line table (ywcl_jcpzk2); jcfs and ph come
        // from the batch table.
        const char* line = "ywcl_jcpzk2";
        const char* batch = "ywcl_jcpzk1";
        // fwfl and fwxz both take their width from the line's fwlx; ckbh has a fixed width of 10
        // rather than a catalogue one.
        return std::vector<DbfField>{
            DbfField::date("jzrq"),
            text_from("jbjgbh", "jbxx_dwxxk", "jbjgbh"),
            DbfField::number("dwbh", 6),
            text_from("dwmc", "jbxx_dwxxk", "dwmc"),
            text_from("ckzt", line, "zhzt"),
            text_from("cklb", line, "zhlb"),
            text_from("jczt", line, "jczt"),
            text_from("jcmxfl", line, "zhlx"),
            text_from("jcfs", batch, "jcfs"),
            text_from("ph", batch, "ph"),
            text_from("fwfl", line, "fwlx"),
            text_from("fwxz", line, "fwlx"),
            DbfField::number("jczje", 14, 2),
            DbfField::text("ckbh", 10),
            text_from("zh", line, "zh"),
            text_from("xqmc", "jbxx_xqxxk", "xqmc"),
            text_from("xqdz", "jbxx_xqxxk", "xqdz"),
            text_from("zmc", "jbxx_zxxk", "zmc"),
            text_from("zlx", "jbxx_zxxk", "zlx"),
            DbfField::number("cs", 8),
            DbfField::number("slzmj", 12, 2),
            DbfField::number("sldj", 10, 2),
            DbfField::number("slzje", 14, 2),
            text_from("fhmc", "jbxx_hxxk", "fhxm", 48),
            text_from("dy", "jbxx_hxxk", "dyh"),
            text_from("cg", "jbxx_hxxk", "cg"),
            text_from("fh", "jbxx_hxxk", "fh"),
            text_from("xm", "jbxx_hxxk", "hzxm"),
            text_from("zjlx", "jbxx_hxxk", "hzzjlx"),
            text_from("sfzh", "jbxx_hxxk", "hzzjh"),
            DbfField::number("jzmj", 10, 2),
            DbfField::number("fgcbj", 12, 2),
            DbfField::number("dj", 10, 2),
            DbfField::number("zj", 14, 2),
            text_from("dwjc_yjlx", line, "dwjc_yjlx"),
            DbfField::number("dwbl", 10, 4),
            DbfField::number("dw_jce", 14, 2),
            text_from("grjc_yjlx", line, "grjc_yjlx"),
            DbfField::number("grbl", 10, 4),
            DbfField::number("gr_jce", 14, 2),
        };
    }();
    return fields;
}

}  // namespace exchange
