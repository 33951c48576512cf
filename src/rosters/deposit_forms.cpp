/*
 * Builds the report documents of the deposit roster from a Roster's filtered rows and its chosen
 * list values. deposit_roster_form dispatches on the chosen account level. The unit level prints
 * one form per row; the building and household levels build a list roster through list_roster,
 * with a shared four-line header. The household layout differs for reform housing.
 * deposit_certificate prints one summary form with the overall total and, line by line, the
 * distinct values of the selected rows.
 */
#include "rosters/deposit_forms.h"

#include "base/app_state.h"
#include "base/format.h"
#include "rosters/messages.h"
#include "rosters/roster.h"
#include "rosters/roster_forms.h"
#include "store/sqlite.h"
#include "ui/captions.h"
#include "ui/session.h"

namespace rosters {
namespace {

using ui::report::ListColumn;
using ui::report::Record;

// Indexes into r.lists(), so the order must match the levels of make_deposit_roster: house type,
// state, status, account level, community, building.
enum Level { kHouseType, kState, kStatus, kAccountLevel, kCommunity, kBuilding };

std::string chosen(const Roster& r, Level l) { return r.lists()[l].value(); }

// The smallest storey count of the chosen rows, the household roster's 层高.
QString lowest_storeys(Roster& r) {
    // coalesce makes a row without a storey count count as 0, so any such row drives the minimum
    // to 0. When the query yields no row, "0" is shown.
    auto st = r.session().db.prepare("SELECT min(coalesce(cs, 0)) FROM " + r.table() + " WHERE " + r.filter_sql());
    ui::bind_values(st, r.filter_params());
    return st.step() ? q(palvor::format_general(st.real(0))) : QString("0");
}

// Four header lines. The caller supplies the last entry of the third line (account level or house
// type) and the place text: the community, or the community with building and storeys.
std::vector<QStringList> header(Roster& r, const QString& third, const QString& place) {
    const auto& s = r.session().state;
    return {{q(msg::kDepositDate) + today(), q(msg::kBusinessNumber), q(msg::kDepartment)},
            {q(msg::kUnitFullName) + q(s.unit_dwmc), q(msg::kUnitNumber) + q(s.unit_dwdjh)},
            {q("存款方式：") + q(chosen(r, kState)), q("交存状态：") + q(chosen(r, kStatus)), third},
            {q("小区名称：") + place, q(msg::kYuan)}};
}

QStringList signature_footer() { return {q(msg::kUnitSignature), q(msg::kCounter)}; }

RosterOutcome building_roster(Roster& r) {
    ListRosterSetup s;
    s.title = q(msg::kDepositRosterReformTitle);
    // The amount column is passed the window's EditDWJCEHJ result field.
    s.header = header(r, q("交存明细分类：") + q(chosen(r, kAccountLevel)), q(chosen(r, kCommunity)));
    // 层高 shows the building's storeys: building rows carry no household floor.
    s.columns = {ListColumn::text_of(q("幢名称"), 70, "zmc"), ListColumn::integer_of(q("层高"), 25, "cs", true),
                 amount_column(q("交存额"), 45, "dw_jce", r.result("EditDWJCEHJ"))};
    s.page_count_label = q(msg::kBuildingsOnPage);
    s.all_count_label = q(msg::kBuildingsInAll);
    s.footer = signature_footer();
    return list_roster(r, s);
}

RosterOutcome household_roster(Roster& r) {
    // Reform housing lists unit and personal amounts and their sum; every other house type lists
    // the personal amount only.
    const bool reform = chosen(r, kHouseType) == "房改房";
    ListRosterSetup s;
    const QString place = q(chosen(r, kCommunity)) + q("    幢名称：") + q(chosen(r, kBuilding)) + q("    层高：") +
                          lowest_storeys(r);
    s.page_count_label = q(msg::kHouseholdsOnPage);
    s.all_count_label = q(msg::kHouseholdsInAll);
    s.footer = signature_footer();
    s.columns = {ListColumn::text_of(q("单元"), 14, "dy", ui::report::Align::Center),
                 ListColumn::text_of(q("房号"), 16, "fh", ui::report::Align::Center)};
    if (reform) {
        s.title = q(msg::kDepositRosterReformTitle);
        s.header = header(r, q("交存明细分类：") + q(chosen(r, kAccountLevel)), place);
        // Name and ID number stand only on a first deposit.
        auto first_only = [](const char* column) {
            return [column = std::string(column)](const Record& row) {
                return row.text("jczt") == "初存" ? q(row.text(column)) : QString();
            };
        };
        ListColumn name = ListColumn::text_of(q("户名"), 24, "xm");
        name.text = first_only("xm");
        ListColumn id = ListColumn::text_of(q("证件号"), 40, "sfzh");
        id.text = first_only("sfzh");
        s.columns.push_back(name);
        s.columns.push_back(id);
        s.columns.push_back(amount_column(q("单位交存额"), 25, "dw_jce", r.result("EditDWJCEHJ")));
        s.columns.push_back(amount_column(q("个人交存额"), 25, "gr_jce", r.result("EditGRJCEHJ")));
        // The per-row total is computed here as dw_jce + gr_jce; the row carries no column for it.
        s.columns.push_back(amount_column(q("交存额合计"), 25,
                                          [](const Record& row) { return row.number("dw_jce") + row.number("gr_jce"); },
                                          r.result("EditJCEHJ")));
        s.note = q(msg::kReformNote);
    } else {
        s.title = q(msg::kDepositRosterTitle);
        s.header = header(r, q("房屋类型：") + q(chosen(r, kHouseType)), place);
        s.columns.push_back(ListColumn::text_of(q("户名"), 26, "xm"));
        s.columns.push_back(ListColumn::text_of(q("证件号"), 44, "sfzh"));
        s.columns.push_back(amount_column(q("交存额"), 30, "gr_jce", r.result("EditGRJCEHJ")));
    }
    return list_roster(r, s);
}

QString yuan_figure(double amount) { return q("￥") + q(palvor::format_money(amount)); }

// One half-page form per unit line, two to a page.
RosterOutcome unit_list(Roster& r) {
    const auto& s = r.session().state;
    using F = FormSheet;
    auto field = [](const char* column) { return [c = std::string(column)](const Record& row) { return q(row.text(c)); }; };
    F form(q(msg::kDepositUnitListTitle), 138);
    form.plain_line({{"QRLabelJCRQ", q(msg::kDepositDate) + today()},
                     {"QRLabelBMBH", q(msg::kDepartment)},
                     {"QRLabelYWLSH", q(msg::kBusinessNumber)}});
    form.line({F::caption("CaptionDWQC", 1.2, q("单位全称")), F::value("ValueDWMC", 3, field("dwmc")),
               F::caption("CaptionDWDJH", 1.2, q("单位登记号")), F::text("ValueDWDJH", 1.2, q(s.unit_dwdjh))});
    form.line({F::caption("CaptionJCJE", 1.2, q("交存金额（大写）")),
               F::value("ValueDX", 3, [](const Record& row) { return q(palvor::capital_amount(row.number("dw_jce"))); }),
               F::value("ValueJE", 2.4, [](const Record& row) { return yuan_figure(row.number("dw_jce")); })});
    form.line({F::caption("CaptionCKFS", 1.2, q("存款方式")), F::value("ValueCKZT", 3, field("ckzt")),
               F::caption("CaptionCKQX", 1.2, q("存款期限")), F::value("ValueCKLB", 1.2, field("cklb"))});
    form.line({F::caption("CaptionJCZT", 1.2, q("交存状态")), F::value("ValueJCZT", 3, field("jczt")),
               F::caption("CaptionJCMX", 1.2, q("交存明细")), F::value("ValueJCMXFL", 1.2, field("jcmxfl"))});
    form.line({F::caption("CaptionKXLY", 1.2, q("款项来源")), F::value("ValueFWFL", 3, field("fwfl")),
               F::caption("CaptionFKFS", 1.2, q("付款方式")), F::value("ValueJCFS", 1.2, field("jcfs"))});
    form.line({F::caption("CaptionPH", 2.4, q("支票号或转帐通知书号（8位）")), F::value("ValuePH", 4.2, field("ph"))});
    form.gap(3);
    form.plain_line({{"QRLabelJG", q(msg::kCounter)}, {"QRLabelGLB", q(msg::kManagementSeal)}});
    // The rows are those of the roster's filtered query with its parameters, so each selected line
    // gives one form.
    form.report().set_rows(ui::report::rows_from_query(r.session().db, r.filtered_query(), r.filter_params()));
    return {std::make_shared<const ui::report::Document>(form.report().run())};
}

}  // namespace

// Only exact matches of the eight full names are shortened.
std::string short_category(const std::string& category) {
    static const std::pair<const char*, const char*> kShort[] = {
        {"活期存款", "活期"},       {"封存存款", "封存"},       {"三个月定期存款", "三个月"}, {"六个月定期存款", "六个月"},
        {"一年定期存款", "一年"}, {"二年定期存款", "二年"}, {"三年定期存款", "三年"},     {"五年定期存款", "五年"}};
    for (const auto& [full, brief] : kShort)
        if (category == full) return brief;
    return category;
}

RosterOutcome deposit_roster_form(Roster& r) {
    // The community level is refused before the record count is checked, so it is refused even
    // when nothing is selected. No records, or an unknown level, gives an empty outcome.
    const std::string level = chosen(r, kAccountLevel);
    if (level == "到小区") return {nullptr, ui::caption::kInfo, msg::kCommunityLevelNotOpen, "ComboBoxZHLX"};
    if (r.record_count() == 0) return {};
    if (level == "到单位") return unit_list(r);
    if (level == "到幢") return building_roster(r);
    if (level == "到户") return household_roster(r);
    return {};
}

std::shared_ptr<const ui::report::Document> deposit_certificate(Roster& r) {
    const auto& s = r.session().state;
    // The amount in words and in figures both come from the roster's overall total.
    const double total = r.totals().total;
    std::vector<std::string> categories = r.distinct_values("cklb");
    // Shortened before joining, so the deposit term line lists "一年" rather than "一年定期存款".
    for (auto& c : categories) c = short_category(c);
    using F = FormSheet;
    F form(q(msg::kDepositCertificateTitle), 270);
    form.plain_line({{"QRLabelJCRQ", q(msg::kDepositDate) + today()},
                     {"QRLabelYWLSH", q(msg::kBusinessNumber)},
                     {"QRLabelBMBH", q(msg::kDepartment)}});
    form.plain_line({{"QRLabelBlank", QString()}, {"QRLabelFJ", q(msg::kAttachedRosters)}});
    // Shares of a line: caption 2.2, then 3.2 + 1.4 + 1.5 or what spans them, so columns line up.
    form.line({F::caption("CaptionDWQC", 2.2, q("单位全称")), F::text("ValueDWMC", 3.2, q(s.unit_dwmc)),
               F::caption("CaptionDWDJH", 1.4, q("单位登记号")), F::text("ValueDWDJH", 1.5, q(s.unit_dwdjh))},
              12);
    form.line({F::caption("CaptionJCJE", 2.2, q("交存金额（大写）")), F::text("ValueDX", 3.2, q(palvor::capital_amount(total))),
               F::text("ValueJE", 2.9, yuan_figure(total))},
              12);
    const std::pair<const char*, std::string> lines[] = {
        {"存款方式", value_line(r.distinct_values("ckzt"))},
        {"存款期限", value_line(categories, 100)},
        {"交存状态", value_line(r.distinct_values("jczt"))},
        {"交存明细", value_line(r.distinct_values("jcmxfl"))},
        {"款项来源", value_line(r.distinct_values("fwfl"))},
        {"付款方式", value_line(r.distinct_values("jcfs"))},
        {"支票号或转帐通知书号（8位）", value_line(r.distinct_values("ph", true))}};
    // Numbers the caption and value names CaptionLine1/ValueLine1 to CaptionLine7/ValueLine7, one
    // per entry of lines.
    int i = 0;
    for (const auto& [caption, value] : lines) {
        ++i;
        form.line({F::caption("CaptionLine" + std::to_string(i), 2.2, q(caption)),
                   F::text("ValueLine" + std::to_string(i), 6.1, q(value))},
                  12);
    }
    form.gap(4);
    form.plain_line({{"QRLabelJG", q(msg::kCounter)}, {"QRLabelGLB", q(msg::kManagementSeal)}});
    return std::make_shared<const ui::report::Document>(form.report().run());
}

}  // namespace rosters
