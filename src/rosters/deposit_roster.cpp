// The deposit roster: the lines of posted deposit batches, by house type, deposit state, deposit
// status, account level, community and building.
#include <QStringList>

#include "base/app_state.h"
#include "base/format.h"
#include "exchange/dbf_layout.h"
#include "rosters/deposit_forms.h"
#include "rosters/messages.h"
#include "rosters/print_file.h"
#include "rosters/print_templates.h"
#include "rosters/roster_kind.h"

namespace rosters {
namespace {

using ui::report::Record;

bool one_of(const std::string& v, std::initializer_list<const char*> values) {
    for (const char* x : values)
        if (v == x) return true;
    return false;
}

// Fills one print row from a posted line, its batch, the unit state and the places the line points
// to. Only the levels at or below the line's account level fill their columns: 到小区 adds the
// community, 到幢 adds the building, and 到户 adds the household and the personal amounts. Returns the
// line's house type text.
std::string map_deposit_line(const LineContext& c, PrintRow& row) {
    const Record& l = c.line;
    const std::string level = l.text("zhlx");
    row.set("jzrq", l.text("jzrq")).set("jbjgbh", c.state.unit_jbjgbh).set("dwmc", c.state.unit_dwmc);
    // dwbh is set only when the unit number parses as a number, and it is truncated to an integer.
    if (double dwbh = 0; palvor::parse_number(c.state.unit_dwdjh, dwbh)) row.set("dwbh", std::int64_t(dwbh));
    row.set("ckzt", l.text("zhzt")).set("cklb", l.text("zhlb")).set("jczt", l.text("jczt")).set("jcmxfl", level);
    row.set("jcfs", c.batch.text("jcfs")).set("ph", c.batch.text("ph"));
    row.set("fwfl", l.text("fwlx")).set("fwxz", l.text("fwlx"));
    row.set("ckbh", std::to_string(l.integer("zhbh"))).set("zh", l.text("zh"));
    if (one_of(level, {"到小区", "到幢", "到户"})) {
        const Record& x = c.places.community(l.integer("xqbh"));
        row.set("xqmc", x.text("xqmc")).set("xqdz", x.text("xqdz"));
    }
    if (one_of(level, {"到幢", "到户"})) {
        const Record& z = c.places.building(l.integer("zbh"));
        // cs takes the building's zcs, which is what the building roster prints as 层高.
        row.set("zmc", z.text("zmc")).set("zlx", z.text("zlx")).set("cs", z.integer("zcs"));
        row.set("slzmj", z.number("slzmj")).set("sldj", z.number("sldj")).set("slzje", z.number("slzje"));
    }
    if (level == "到户") {
        const Record& h = c.places.household(l.integer("hbh"));
        row.set("fhmc", h.text("fhxm")).set("dy", h.text("dyh")).set("cg", h.text("cg")).set("fh", h.text("fh"));
        row.set("xm", h.text("hzxm")).set("zjlx", h.text("hzzjlx")).set("sfzh", h.text("hzzjh"));
        row.set("jzmj", h.number("jzmj")).set("fgcbj", h.number("fgcbj")).set("dj", h.number("dj")).set("zj", h.number("zj"));
        // gr_jce is filled only at the household level, the only roster that prints personal
        // amounts.
        row.set("grjc_yjlx", l.text("grjc_yjlx")).set("grbl", l.number("grbl")).set("gr_jce", l.number("grbje"));
    }
    row.set("dwjc_yjlx", l.text("dwjc_yjlx")).set("dwbl", l.number("dwbl")).set("dw_jce", l.number("dwbje"));
    return l.text("fwlx");
}

RosterKind make_deposit_roster() {
    RosterKind k;
    k.code = "jc";
    k.source = {"ywcl_jcpzk1", "ywcl_jcpzk2", {"dwbje", "grbje", "grbje_dw"}, true, msg::kDepositProgress};
    k.files = {"dyxx_jc.dbf", exchange::kDepositReportFile, msg::kDepositCopyFailed,
               "dyxx_fwlx.dbf", msg::kHouseTypeCopyFailed,
               {{"房改房", 1}, {"商品房", 2}, {"经济适用房", 3}, {"集资建房", 4}}};
    // The community list applies only to the 到幢 and 到户 levels, and the building list only to 到户.
    const std::vector<std::string> places = {"到幢", "到户"};
    k.levels = {
        {"fwfl", "ComboBoxFWLX", "请选择要打印的房屋类型：", "EditFWLXZS", "现有房屋类型总数：", "--fwlx", {}, false, true},
        {"ckzt", "ComboBoxZHZT", "请选择要打印的存款状态：", "EditZHZTZS", "现有存款状态总数：", "--ckzt"},
        {"jczt", "ComboBoxJCZT", "请选择要打印的缴存状态：", "EditJCZTZS", "现有缴存状态总数：", "--jczt"},
        {"jcmxfl", "ComboBoxZHLX", "请选择要打印的缴存类型：", "EditZHLXZS", "现有缴存类型总数：", "--level"},
        {"xqmc", "ComboBoxXQMC", "请选择要打印的小区名称：", "EditXQMCZS", "现有要打印的小区数：", "--xqmc", places},
        {"zmc", "ComboBoxZMC", "请选择要打印的幢名称：", "EditZMCZS", "现有要打印的幢数:", "--zmc", {"到户"}},
    };
    // 3 is the position of the jcmxfl entry above, which is the same index as kAccountLevel in
    // deposit_forms.cpp.
    k.level_list = 3;
    using R = ResultField::Kind;
    // The names EditDWJCEHJ, EditGRJCEHJ and EditJCEHJ are the results that deposit_forms passes
    // to its amount columns.
    k.results = {{R::Count, "EditJLS", "符合打印条件的记录数："},
                 {R::Sum, "EditDWJCEHJ", "符合打印条件的单位缴存额合计：", "dw_jce"},
                 {R::Sum, "EditGRJCEHJ", "符合打印条件的个人缴存额合计：", "gr_jce"},
                 {R::Total, "EditJCEHJ", "符合打印条件的缴存额合计："}};
    k.range = {msg::kDepositRangeGroup, "JC", msg::kByNumberPrint, msg::kByDatePrint, msg::kDepositTotal};
    k.window = {"TfrmJCQCDY", msg::kDepositWindowTitle, msg::kRosterPreview, msg::kRosterPrint,
                msg::kDepositCertificatePreview, msg::kDepositCertificatePrint};
    k.map_line = map_deposit_line;
    k.make_roster = deposit_roster_form;
    k.make_certificate = deposit_certificate;
    return k;
}

}  // namespace

const RosterKind& deposit_roster() {
    // Built once, on the first call, and then shared by every caller.
    static const RosterKind kind = make_deposit_roster();
    return kind;
}

}  // namespace rosters
