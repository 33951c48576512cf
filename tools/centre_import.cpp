/*
 * Builds the deposit import records of a centre model and the file variants used to test their
 * import. add_import_records appends three groups to model.import_records in turn: continued
 * deposits into existing building and household accounts, first deposits that open a sealed
 * account for households without one, and first deposits for new communities, buildings and
 * households. The helpers fill each record's place, household and amount fields. finish then sets
 * the payment method, cheque number, total and letter case from the record's index in the whole
 * list. import_fault describes how one written file departs from the normal fields or rows.
 */
#include "centre_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>

#include "base/format.h"

namespace tools {
namespace {

// Copies the text and upper-cases it byte by byte. The cast to unsigned char keeps bytes above
// 127, such as those of UTF-8 text, out of the range where toupper is undefined.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Any code other than 01, 02 and 04 falls through to "spf", so the new households' "03" becomes
// "spf".
const char* house_code(const std::string& fwxz) {
    if (fwxz == "01") return "fgf";
    if (fwxz == "02") return "jzjf";
    if (fwxz == "04") return "jjsyf";
    return "spf";
}

// Method, ticket and now and then capital codes, by the record's place in the file.
void finish(CentreImportRecord& r, int i) {
    static const char* methods[] = {"zffs_zp", "zffs_xjskb", "zffs_ybyhhk", "zffs_jzjfyhhk"};
    // The index counts the whole list, including records that were already there before this call.
    // Index 4 gets "zffs_zp" and cheque number "20240004"; index 5 gets "zffs_xjskb".
    r.jcfs = methods[i % 4];
    if (r.jcfs == "zffs_zp") {
        char ph[16];
        // %08d pads to eight digits. Only the cheque method gets a number, so ph stays empty for
        // the other three methods.
        std::snprintf(ph, sizeof ph, "%08d", 20240000 + i);
        r.ph = ph;
    }
    // The total is taken here, so both amounts must be set before finish runs. A new building
    // record with dw_jce 12000 and gr_jce 0 gets 12000.00.
    r.jczje = palvor::round2(r.dw_jce + r.gr_jce);
    // Indices 1, 5, 9 and so on are also the records paid by "zffs_xjskb", so they are written as
    // "ZFFS_XJSKB" with their other codes in capitals too.
    if (i % 4 == 1)
        for (std::string* code : {&r.ckzt, &r.cklb, &r.jczt, &r.jcfs, &r.fwfl, &r.zlx, &r.dwjc_yjlx, &r.grjc_yjlx})
            *code = upper(*code);
}

// The indices are used unchecked: b must be a valid building index, and that building's community
// index must be valid too. slzje is computed by the building, not read from a field.
void building_part(CentreImportRecord& r, const CentreModel& m, int b) {
    const CentreBuilding& bu = m.buildings[std::size_t(b)];
    const CentreCommunity& c = m.communities[std::size_t(bu.community)];
    r.xqmc = c.xqmc;
    r.xqdz = c.xqdz;
    r.zmc = bu.zmc;
    r.zlx = bu.zlx;
    r.cs = bu.cs;
    r.slzmj = bu.slzmj;
    r.sldj = bu.sldj;
    r.slzje = bu.slzje();
}

// zj is area times unit price rounded to cents, e.g. 88.5 × 5200 = 460200.00.
void household_part(CentreImportRecord& r, const CentreHousehold& ho) {
    r.fhmc = ho.fhmc;
    r.fwxz = ho.fwxz;
    r.fwfl = house_code(ho.fwxz);
    r.dy = ho.dy;
    r.cg = ho.cg;
    r.fh = ho.fh;
    r.xm = ho.xm;
    r.zjlx = ho.zjlx;
    r.sfzh = ho.sfzh;
    r.jzmj = ho.jzmj;
    r.fgcbj = ho.fgcbj;
    r.dj = ho.dj;
    r.zj = palvor::round2(ho.jzmj * ho.dj);
}

// Must run after household_part, which sets jzmj. The unit and personal shares are equal at 15
// times jzmj each: 88.5 gives 1327.50 twice, so finish totals 2655.00.
void household_amounts(CentreImportRecord& r) {
    r.dwjc_yjlx = r.grjc_yjlx = "abl";
    r.dwbl = r.grbl = 0.02;
    r.dw_jce = r.gr_jce = palvor::round2(r.jzmj * 15);
}

// Pads n to eight digits after the fixed prefix, so new_zh(3) ends in "00000003". n comes from a
// counter that restarts at 1 in each call of add_import_records.
std::string new_zh(int n) {
    char zh[32];
    std::snprintf(zh, sizeof zh, "3305016173%08d", n);
    return zh;
}

}  // namespace

void add_import_records(CentreModel& m, const ImportSize& size) {
    std::vector<CentreImportRecord>& out = m.import_records;
    int opened = 0;
    // 续存 into the model's building and household accounts in turn, with their own codes.
    std::vector<const CentreAccount*> of_buildings, of_households;
    // Only accounts tied to a building count. "Z" accounts go to the building list; "H" or "h"
    // accounts that have a household go to the household list.
    for (const CentreAccount& a : m.accounts) {
        if (a.building < 0) continue;
        if (a.zhlx == "Z") of_buildings.push_back(&a);
        if (a.household >= 0 && (a.zhlx == "H" || a.zhlx == "h")) of_households.push_back(&a);
    }
    std::vector<const CentreAccount*> continued;
    // Takes the first of each list, then the second of each, and so on, stopping at
    // size.continued. With one building account, three household accounts and continued 4, the
    // order is B0, H0, H1, H2.
    for (std::size_t i = 0; i < std::max(of_buildings.size(), of_households.size()); ++i)
        for (const auto* list : {&of_buildings, &of_households})
            if (i < list->size() && int(continued.size()) < size.continued) continued.push_back((*list)[i]);
    for (const CentreAccount* account : continued) {
        const CentreAccount& a = *account;
        CentreImportRecord r;
        r.jcmxfl = a.zhlx;
        r.ckzt = a.ckzt;
        r.cklb = a.cklb;
        r.jczt = "xc";
        r.zh = a.zh;
        r.ckbh = std::to_string(a.ckbh);
        building_part(r, m, a.building);
        // A household account's amounts follow the household's area. A building account gets only
        // a unit share of twice slzmj and keeps empty personal codes.
        if (a.household >= 0) {
            household_part(r, m.households[std::size_t(a.household)]);
            household_amounts(r);
        } else {
            r.fwfl = "fgf";
            r.dwjc_yjlx = "abl";
            r.dwbl = 0.02;
            r.dw_jce = palvor::round2(r.slzmj * 2);
        }
        r.bzxx = "续存维修基金";
        finish(r, int(out.size()));
        out.push_back(std::move(r));
    }
    // 初存 of a sealed account for households that have none yet.
    std::set<int> with_sealed;
    for (const CentreAccount& a : m.accounts)
        if (a.household >= 0 && a.ckzt == "fc") with_sealed.insert(a.household);
    // Households holding any "fc" account are skipped. sealed counts the records made and stops
    // the loop at size.sealed.
    for (int h = 0, sealed = 0; h < int(m.households.size()) && sealed < size.sealed; ++h) {
        if (with_sealed.count(h)) continue;
        const CentreHousehold& ho = m.households[std::size_t(h)];
        CentreImportRecord r;
        r.jcmxfl = "H";
        r.ckzt = "fc";
        r.cklb = "wxjj_fc";
        r.jczt = "cc";
        r.zh = new_zh(++opened);
        building_part(r, m, ho.building);
        household_part(r, ho);
        household_amounts(r);
        r.bzxx = "封存户首次缴存";
        finish(r, int(out.size()));
        out.push_back(std::move(r));
        ++sealed;
    }
    // New places: a community with its buildings (到幢) and households (到户), all first deposits.
    for (int c = 0; c < size.new_communities; ++c)
        for (int b = 0; b < size.new_buildings; ++b) {
            // Each new building first gets its own "Z" record and then its households. All of them
            // copy the place fields set on place.
            CentreImportRecord place;
            place.xqmc = "新城家园" + std::to_string(c + 1) + "期";
            place.xqdz = "城南区安居路" + std::to_string(c * 10 + 6) + "号";
            place.zmc = std::to_string(b + 1) + "幢";
            // Even b gives "dc" with 6 floors and odd b gives "gc" with 18. slzmj grows by 100 per
            // building, so building 2 has 2500 and a unit share of 12500.
            place.zlx = b % 2 ? "gc" : "dc";
            place.cs = b % 2 ? 18 : 6;
            place.sldj = 5200;
            place.slzmj = 2400 + b * 100;
            place.slzje = palvor::round2(place.slzmj * place.sldj);
            CentreImportRecord building = place;
            building.jcmxfl = "Z";
            building.ckzt = "hq";
            building.cklb = "wxjj_hq";
            building.jczt = "cc";
            building.zh = new_zh(++opened);
            building.fwfl = "fgf";
            building.dwjc_yjlx = "abl";
            building.dwbl = 0.02;
            building.dw_jce = palvor::round2(building.slzmj * 5);
            building.bzxx = "新建幢首次缴存";
            finish(building, int(out.size()));
            out.push_back(std::move(building));
            for (int k = 0; k < size.new_households; ++k) {
                CentreImportRecord r = place;
                r.jcmxfl = "H";
                r.ckzt = "hq";
                r.cklb = "wxjj_hq";
                r.jczt = "cc";
                r.zh = new_zh(++opened);
                // This household exists only inside the record; it is not added to m.households.
                CentreHousehold ho;
                ho.dy = "1";
                ho.cg = std::to_string(k / 2 + 1);
                // k = 0, 1, 2 give floors 1, 1, 2 and rooms 101, 102, 201, so fhmc is "1-1-101",
                // "1-1-102" and "1-2-201".
                ho.fh = std::to_string((k / 2 + 1) * 100 + k % 2 + 1);
                ho.fhmc = ho.dy + "-" + ho.cg + "-" + ho.fh;
                ho.xm = k % 2 ? "周玉兰" : "孙建国";
                ho.zjlx = "01";
                ho.sfzh = k % 2 ? "330106198803154221" : "330102197511203418";
                ho.fwxz = "03";
                ho.jzmj = 88.5 + k;
                ho.dj = place.sldj;
                household_part(r, ho);
                household_amounts(r);
                r.bzxx = "新建户首次缴存";
                finish(r, int(out.size()));
                out.push_back(std::move(r));
            }
        }
}

FileVariant import_fault(ImportFault fault, int row) {
    FileVariant v;
    switch (fault) {
        case ImportFault::OtherUnit:
            v.unit_number = "999998";
            break;
        case ImportFault::FieldMissing:
            v.fields = drop_field(download_field_names(DownloadKind::Jcyw), "bzxx");
            break;
        case ImportFault::Swapped10And21:
            v.fields = swap_fields(download_field_names(DownloadKind::Jcyw), "jczje", "fhmc");
            break;
        case ImportFault::DuplicateZh: {
            // The account seen at row 0 is kept in shared state, so every copy of the edit sees
            // it. The edit must be called for row 0 before `row`; with row 0 the record keeps its
            // own account.
            auto first = std::make_shared<std::string>();
            v.edit = [first, row](int r, DownloadRow& d) {
                if (r == 0) *first = d.text("zh");
                if (r == row) d.set("zh", *first);
            };
            break;
        }
        case ImportFault::TypeW:
            v.edit = [row](int r, DownloadRow& d) {
                if (r == row) d.set("jcmxfl", std::string("W"));
            };
            break;
    }
    return v;
}

}  // namespace tools
