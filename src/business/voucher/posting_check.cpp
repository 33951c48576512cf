/*
 * Checks each line of a batch against the building row, and for 到户 lines the household row, that
 * its numbers match, and stops at the first failure. check_lines_registry counts the batch's lines
 * to size the progress, then walks one left-joined query in ywxh order. check_line reads each row
 * by column position, so the select list in lines_with_registry and the indexes in check_line must
 * change together.
 */
#include "business/voucher/posting_check.h"

#include "business/voucher/batch_messages.h"
#include "store/sqlite.h"
#include "ui/progress.h"
#include "ui/session.h"

namespace business {
namespace {

// The lines with their building and household, when these exist under the line's numbers.
std::string lines_with_registry(const std::string& line_table) {
    // The left joins keep every line even when no registry row matches; columns 5 and 10 report
    // whether a match exists. A null number on the line becomes 0, so it can only match a registry
    // row numbered 0.
    return "select l.ywxh, l.xqbh, l.zbh, l.hbh, l.zhlx,"
    " z.zbh is not null, z.zcs, z.slzmj, z.sldj, z.slzje,"
    " h.hbh is not null, h.jzmj, h.fgcbj, h.dj, h.zj"
    " from " + line_table + " l"
    " left join jbxx_zxxk z on z.zbh = coalesce(l.zbh, 0) and z.xqbh = coalesce(l.xqbh, 0)"
    " left join jbxx_hxxk h on h.hbh = coalesce(l.hbh, 0) and h.xqbh = coalesce(l.xqbh, 0)"
    " and h.zbh = coalesce(l.zbh, 0)"
    " where l.pzh = ?1 order by l.ywxh";
}

// Puts the number in double quotes for the messages, e.g. 42 becomes "42" with its quotes.
std::string quoted(long long n) { return "\"" + std::to_string(n) + "\""; }

std::optional<std::string> check_line(const store::Statement& st) {
    const long long y = st.integer(0), q = st.integer(1), z = st.integer(2), h = st.integer(3);
    const std::string pre = "小流水号为" + quoted(y) + "小区编号为" + quoted(q) + "幢编号为" + quoted(z);
    const std::string end = "小于等于0！不能进行记账确认！";
    // A missing building is refused before any of its values are tested.
    if (st.integer(5) == 0)
        return "幢信息库中无小流水号为" + quoted(y) + "记录的小区编号" + quoted(q) + "或幢编号" + quoted(z) +
               "！不能进行记账确认！";
    const char* building[] = {"幢层数", "建筑面积", "售楼单价", "售楼总金额"};
    // Columns 6 to 9 are tested in order, and the first one that is not above 0 is named by
    // building[i].
    for (int i = 0; i < 4; ++i)
        if (!(st.real(6 + i) > 0)) return pre + "记录的撞信息中" + building[i] + end;
    // Only 到户 lines need a household; any other line passes once its building passes.
    if (st.text(4) != "到户") return std::nullopt;
    if (st.integer(10) == 0)
        return "户信息库中无小流水号为" + quoted(y) + "记录的小区编号" + quoted(q) + "或幢编号" + quoted(z) +
               "或户编号" + quoted(h) + "！不能进行记账确认！";
    const char* household[] = {"建筑面积", "房改成本价", "单价", "总价"};
    // Columns 11 to 14 are tested the same way, and the household number is added to the message.
    for (int i = 0; i < 4; ++i)
        if (!(st.real(11 + i) > 0)) return pre + "户编号为" + quoted(h) + "记录的户信息中" + household[i] + end;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> check_lines_registry(ui::Session& session, const std::string& line_table, long long pzh) {
    auto count = session.db.prepare("select count(*) from " + line_table + " where pzh = ?1");
    count.bind(1, std::int64_t(pzh));
    count.step();
    // The progress total is the line count plus one.
    ui::ProgressScope progress(session.progress, count.integer(0) + 1, msg::kCheckingLines);
    auto st = session.db.prepare(lines_with_registry(line_table));
    st.bind(1, std::int64_t(pzh));
    while (st.step()) {
        session.progress.step();
        // The first failing line ends the walk, and its text is returned unchanged.
        if (auto failure = check_line(st)) return failure;
    }
    return std::nullopt;
}

}  // namespace business
