/*
 * Turns the rows of the import file into ImportRecord values, and supplies the checks that need no
 * table and the name order the import walks. read_import_records looks up each named field once,
 * then maps every code through the tables here. As a result, check_codes and check_values compare
 * names rather than codes. Values the tables do not know pass through unchanged and are then
 * refused by those checks. The state also fixes the category before any check sees it.
 */
#include "business/deposit/deposit_import_record.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "base/errors.h"
#include "base/text_helpers.h"
#include "business/deposit/deposit_import_messages.h"
#include "business/deposit/deposit_line_entry.h"
#include "store/dbf_reader.h"
#include "store/sort_key.h"

namespace business {
namespace {

using Codes = std::map<std::string, std::string>;

// The unsigned char cast keeps bytes above 127, such as those of Chinese text, from reaching
// tolower as negative values.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A code of the table (matched without regard to letter case) becomes its name; anything else
// stays as it is and is judged by the checks.
std::string translate(const Codes& codes, const std::string& value) {
    // Only the lookup is lowered, so every table key must be lower case, and an unknown value
    // keeps its own case. Example: "HQ" finds "hq", but "Xyz" stays "Xyz".
    auto it = codes.find(lower(value));
    return it == codes.end() ? value : it->second;
}

// All four entries translate, but check_codes then accepts only the building and household names.
const Codes kTypes = {{"w", "到单位"}, {"q", "到小区"}, {"z", kToBuilding}, {"h", kToHousehold}};
const Codes kStates = {{"hq", "活期"}, {"dq", "定期"}, {"fc", "封存"}};
const Codes kFixedCategories = {{"wxjj_03", "三个月定期存款"}, {"wxjj_06", "六个月定期存款"},
                                {"wxjj_10", "一年定期存款"},   {"wxjj_20", "二年定期存款"},
                                {"wxjj_30", "三年定期存款"},   {"wxjj_50", "五年定期存款"}};
const Codes kDeposits = {{"cc", kFirstDeposit}, {"xc", kContinuedDeposit}};
// Besides codes, this table also maps one name to another name; is_method accepts only the five
// names listed there.
const Codes kMethods = {{"zffs_zp", "支票"},          {"zffs_ybyhhk", "一般银行汇款"},
                        {"zffs_jzjfyhhk", "集资建房银行汇款"}, {"zffs_nbzy", "基金转维修基金"},
                        {"zffs_xjskb", "现金送款薄"},  {"内部转帐", "基金转维修基金"}};
const Codes kHouses = {{"fgf", "房改房"}, {"jzjf", "集资建房"}, {"spf", "商品房"}, {"jjsyf", "经济适用房"}};
// 低层 is accepted and stored as 多层.
const Codes kBuildingTypes = {{"gc", "高层"}, {"dc", "多层"}, {"低层", "多层"}};
// One-digit and two-digit codes map to the same id type.
const Codes kIdTypes = {{"1", "公民身份证"}, {"01", "公民身份证"}, {"2", "军官证"},
                        {"02", "军官证"},     {"3", "护照"},       {"03", "护照"}};
const Codes kBases = {{"abl", "按比例"}, {"abz", "按标准"}};

// Exact, case-sensitive comparison against each item.
bool one_of(const std::string& v, std::initializer_list<const char*> items) {
    return std::any_of(items.begin(), items.end(), [&](const char* s) { return v == s; });
}

bool is_method(const std::string& v) {
    return one_of(v, {"支票", "一般银行汇款", "集资建房银行汇款", "基金转维修基金", "现金送款薄"});
}

}  // namespace

bool ImportRecord::household() const { return type == kToHousehold; }

// 35 names in all. They are looked up by name, so their positions in the file do not matter here.
const std::vector<std::string>& import_field_names() {
    static const std::vector<std::string> names = {
        "dwbh", "jcmxfl", "ckzt", "cklb", "jczt",  "jcfs", "ph",  "fwfl",  "zh",        "xqmc",      "xqdz",
        "zmc",  "zlx",    "cs",   "slzmj", "sldj", "slzje", "fhmc", "dy",  "cg",        "fh",        "xm",
        "zjlx", "sfzh",   "jzmj", "fgcbj", "dj",   "zj",    "jczje", "dwjc_yjlx", "grjc_yjlx", "dwbl", "grbl",
        "dw_jce", "gr_jce"};
    return names;
}

std::vector<ImportRecord> read_import_records(const store::DbfReader& file) {
    std::map<std::string, int> at;
    // A field missing here throws before any row is read.
    for (const std::string& name : import_field_names()) at[name] = file.require_field(name);
    std::vector<ImportRecord> out;
    out.reserve(std::size_t(file.row_count()));
    for (const store::DbfRow row : file) {
        auto text = [&](const char* name) { return row.text(at[name]); };
        // A blank number (the storeys, say) counts as 0.
        auto number = [&](const char* name) { return row.is_blank(at[name]) ? 0.0 : row.real(at[name]); };
        ImportRecord r;
        r.file_row = row.number();
        r.dwbh = text("dwbh");
        r.type = translate(kTypes, text("jcmxfl"));
        const std::string state_code = text("ckzt");
        r.state = translate(kStates, state_code);
        r.category = text("cklb");
        // The state decides the category of a current or sealed account, whatever the file says.
        if (r.state == "活期") r.category = "活期存款";
        if (r.state == "封存") r.category = "封存存款";
        // An unknown state leaves the file's category as it is; check_codes refuses the state
        // before the category is looked at.
        if (r.state == "定期") r.category = translate(kFixedCategories, r.category);
        r.deposit = translate(kDeposits, text("jczt"));
        r.method = translate(kMethods, text("jcfs"));
        r.ph = text("ph");
        r.house = translate(kHouses, text("fwfl"));
        r.zh = text("zh");
        r.xqmc = text("xqmc");
        r.xqdz = text("xqdz");
        r.zmc = text("zmc");
        r.zlx = translate(kBuildingTypes, text("zlx"));
        // cs is kept as a real here; the registry truncates it to whole storeys.
        r.cs = number("cs");
        r.slzmj = number("slzmj");
        r.sldj = number("sldj");
        r.slzje = number("slzje");
        r.fhmc = text("fhmc");
        r.dy = text("dy");
        r.cg = text("cg");
        r.fh = text("fh");
        r.xm = text("xm");
        r.id_type = translate(kIdTypes, text("zjlx"));
        r.sfzh = text("sfzh");
        r.jzmj = number("jzmj");
        r.fgcbj = number("fgcbj");
        r.dj = number("dj");
        r.zj = number("zj");
        r.jczje = number("jczje");
        r.unit_basis = translate(kBases, text("dwjc_yjlx"));
        r.personal_basis = translate(kBases, text("grjc_yjlx"));
        r.dwbl = number("dwbl");
        r.grbl = number("grbl");
        r.dw_jce = number("dw_jce");
        r.gr_jce = number("gr_jce");
        out.push_back(std::move(r));
    }
    return out;
}

// The first failing check decides the message, in this order: type, state, fixed category, deposit
// state, blank 续存 account. A 定期 record's category must be one of the six fixed-term names after
// translation.
std::optional<std::string> check_codes(const ImportRecord& r) {
    if (r.type != kToBuilding && r.type != kToHousehold) return msg::bad_value("交存明细分类", r.type);
    if (!one_of(r.state, {"活期", "定期", "封存"})) return msg::bad_value("存款状态", r.state);
    if (r.state == "定期" && std::none_of(kFixedCategories.begin(), kFixedCategories.end(),
                                          [&](const auto& c) { return c.second == r.category; }))
        return msg::bad_value("存款类别", r.category);
    if (r.deposit != kFirstDeposit && r.deposit != kContinuedDeposit) return msg::bad_value("缴存状态", r.deposit);
    // Only 续存 is checked here; an empty 初存 account has already been refused by pass 1, which
    // checks every record.
    if (r.deposit == kContinuedDeposit && palvor::trim(r.zh).empty()) return std::string(msg::kContinuedZhBlank);
    return std::nullopt;
}

std::optional<std::string> check_values(const ImportRecord& r) {
    if (!is_method(r.method)) return msg::bad_value("缴存方式", r.method);
    // Only a cheque needs a number, and it must be exactly 8 by palvor::char_count.
    if (r.method == "支票" && palvor::char_count(r.ph) != 8) return msg::bad_value("票号", r.ph);
    if (r.zlx != "高层" && r.zlx != "多层") return msg::bad_value("幢类型", r.zlx);
    // Only negatives fail, so 0 passes, including a blank field read as 0.
    if (r.slzmj < 0 || r.sldj < 0 || r.slzje < 0 || r.cs < 0) return std::string(msg::kBuildingNumbersNegative);
    if (r.household()) {
        if (!one_of(r.house, {"房改房", "集资建房", "商品房", "经济适用房"})) return msg::bad_value("房屋分类", r.house);
        if (!one_of(r.id_type, {"公民身份证", "军官证", "护照"})) return msg::bad_value("户主证件类型类", r.id_type);
        const int length = palvor::char_count(r.sfzh);
        // Length 0 is accepted, so an empty id number passes; other id types have no length check.
        if (r.id_type == "公民身份证" && length != 0 && length != 15 && length != 18)
            return msg::bad_value("户主证件号长度", r.sfzh);
        if (r.jzmj < 0 || r.fgcbj < 0 || r.dj < 0 || r.zj < 0) return std::string(msg::kHouseholdNumbersNegative);
    }
    // Written as !(x > 0) so that zero, negatives and NaN all fail.
    if (!(r.jczje > 0)) return std::string(msg::kTotalNotPositive);
    // Household records check the personal side and allow a zero unit amount. Building records
    // check the unit side and require the personal amount to be exactly 0. Example: a household
    // record with gr_jce 50 and dw_jce 0 passes.
    if (r.household()) {
        if (r.personal_basis != "按比例" && r.personal_basis != "按标准")
            return msg::bad_value("缴存到户时个人交存依据类型", r.personal_basis);
        if (r.grbl < 0 || r.grbl > 1) return std::string(msg::kPersonalRatio);
        if (!(r.gr_jce > 0)) return std::string(msg::kPersonalAmount);
        if (r.dw_jce < 0) return std::string(msg::kHouseholdUnitAmountNegative);
    } else {
        if (r.unit_basis != "按比例" && r.unit_basis != "按标准")
            return msg::bad_value("非缴存到户时单位交存依据类型", r.unit_basis);
        if (r.dwbl < 0 || r.dwbl > 1) return std::string(msg::kUnitRatio);
        if (!(r.dw_jce > 0)) return std::string(msg::kUnitAmount);
        if (r.gr_jce != 0) return std::string(msg::kBuildingPersonalAmount);
    }
    return std::nullopt;
}

// Builds one key per record from the three name keys and sorts once; stable_sort keeps records
// with equal keys in file order. The separator also stops names from running together. Community
// AB with building C sorts after community A with building BC, because the second key has the
// separator right after A; plain concatenation would give both the key ABC.
std::vector<const ImportRecord*> in_name_order(const std::vector<ImportRecord>& records) {
    struct Keyed {
        std::string key;
        const ImportRecord* r;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    // Each name's key ends in a byte below every GBK byte, so a shorter name sorts first.
    for (const ImportRecord& r : records)
        keyed.push_back({store::sort_key(r.xqmc) + '\0' + store::sort_key(r.zmc) + '\0' + store::sort_key(r.fhmc), &r});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<const ImportRecord*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.r);
    return out;
}

}  // namespace business
