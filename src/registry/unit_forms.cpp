/*
 * Lays out the two unit forms on the detail band of a portrait report. Form keeps a vertical
 * cursor y that starts below the title; each call to line writes bordered label and value cells
 * across the page width and moves y down one row, and run sets the band height from y before
 * producing the document. registration_form adds a fixed block of six lines for the submitted
 * documents after its ordinary lines.
 */
#include "registry/unit_forms.h"

#include <QString>

#include "registry/unit_messages.h"
#include "registry/unit_registration.h"
#include "ui/report/report.h"

namespace registry {
namespace {

using ui::report::Align;
using ui::report::Band;
using ui::report::Font;

constexpr double kWidth = 190;  // A4 less the margins
// Row height, in the same units as kWidth; each call to line advances y by exactly this amount.
constexpr double kRow = 11;
constexpr double kTop = 22;  // below the title

QString q(const std::string& s) { return QString::fromStdString(s); }

struct Form {
    ui::report::Report report;
    // band refers into report, and members are initialised in declaration order, so report must
    // stay declared before band.
    Band& band;
    double y = kTop;

    explicit Form(const char* title) : report(QString::fromUtf8(title)), band(report.detail()) {
        report.setup().orientation = ui::report::Orientation::Portrait;
        band.add_label("QRLabelTitle", QRectF(0, 4, kWidth, 12), QString::fromUtf8(title), Font{18, true}, Align::Center);
    }
    void cell(const std::string& name, double x, double w, const QString& text, Align align = Align::Left) {
        band.add_label(name, QRectF(x, y, w, kRow), text, Font{11, false}, align, ui::report::FrameAll);
    }
    // One line: labels and values side by side, the values sharing what the labels leave.
    void line(const std::vector<std::pair<const char*, std::string>>& pairs, double label_width = 42) {
        // With the default label width of 42, one pair gives a value cell 190 − 42 = 148 wide; two
        // pairs give (190 − 84) / 2 = 53 each, so the cells start at x = 0, 42, 95 and 137.
        const double value_width = (kWidth - label_width * double(pairs.size())) / double(pairs.size());
        double x = 0;
        for (const auto& [label, value] : pairs) {
            // Control names are built from the label text, so each label yields one QRLabel_ and
            // one QRDBText_ name.
            cell(std::string("QRLabel_") + label, x, label_width, QString::fromUtf8(label), Align::Center);
            cell(std::string("QRDBText_") + label, x + label_width, value_width, q(value));
            x += label_width + value_width;
        }
        y += kRow;
    }
    ui::report::Document run() {
        // The band ends 10 units below the last row drawn.
        band.set_height(y + 10);
        return report.run();
    }
};

}  // namespace

ui::report::Document registration_form(store::Database& db) {
    // With no registration row, a blank record ("0" for Bool columns, otherwise empty) fills the
    // form, so every r.at below finds its column.
    const UnitRecord r = load_unit_registration(db).value_or(blank_unit_registration());
    auto v = [&](const char* column) { return r.at(column); };
    Form f(msg::kRegistrationFormTitle);
    f.line({{"单位登记号", v("dwdjh")}});
    f.line({{"单位全称", v("dwmc")}});
    f.line({{"组织机构代码", v("dwzzjgdm")}});
    f.line({{"单位证件名称", v("dwdwzjlx")}});
    f.line({{"单位证件号码", v("dwdwzjhm")}});
    f.line({{"法定代表人或负责人", v("dwfzr")}, {"证件号码", v("dwfzrzjhm")}});
    f.line({{"单位地址", v("dwdz")}, {"邮政编码", v("dwyzbm")}});
    f.line({{"是否具有法人资格", v("dwfrzg")}, {"单位性质", v("dwxzdm")}});
    f.line({{"单位上级主管部门", v("dwsjzgbm")}, {"单位预算代码", v("dwdwysdm")}});
    f.line({{"电子信箱", v("dwdzxx")}});

    // The submitted documents, one a line without gaps; the note stands beside "其它".
    static const char* names[6] = {"单位设立批准文件",   "法人证书副本",
                                   "营业执照副本",       "组织机构代码证副本",
                                   "法人代表或负责人身份证复印件", "其它（请注明）"};
    std::vector<int> submitted;
    for (int k = 0; k < 6; ++k)
        if (v(("dwzl" + std::to_string(k + 1)).c_str()) == "1") submitted.push_back(k);
    const double heading_width = 42, line_height = 9;
    // The heading and the outer frame always span six line slots, whatever the number of
    // documents, so the form's height stays fixed.
    f.band.add_label("QRLabelZLXX", QRectF(0, f.y, heading_width, line_height * 6), QString::fromUtf8(msg::kDocumentsHeading),
                     Font{11, false}, Align::Center, ui::report::FrameAll);
    f.band.add_label("QRShapeZL", QRectF(heading_width, f.y, kWidth - heading_width, line_height * 6), QString(), Font{},
                     Align::Left, ui::report::FrameAll);
    for (int line = 0; line < 6; ++line) {
        const bool used = line < int(submitted.size());
        const QRectF rect(heading_width + 4, f.y + line * line_height, 90, line_height);
        f.band.add_label("QRLabelZL" + std::to_string(line + 1), rect,
                         used ? QString::fromUtf8(names[submitted[std::size_t(line)]]) : QString(), Font{11, false});
        // The free-text note from dwzl6zm is placed right of the "其它" entry, on whichever line
        // that entry landed.
        if (used && submitted[std::size_t(line)] == 5)
            f.band.add_label("QRLabelZL6ZM", QRectF(rect.right(), rect.top(), kWidth - rect.right(), line_height),
                             q(v("dwzl6zm")), Font{11, false});
    }
    // y moves past the block, so that run sizes the band to include it.
    f.y += line_height * 6;
    return f.run();
}

ui::report::Document unit_account_form(store::Database& db) {
    // load_unit_account always returns a record, with defaults when the table is empty, so no
    // fallback is needed here.
    const UnitRecord r = load_unit_account(db);
    auto v = [&](const char* column) { return r.at(column); };
    Form f(msg::kUnitAccountFormTitle);
    f.line({{"单位登记号", v("dwdjh")}});
    f.line({{"单位名称", v("dwmc")}});
    f.line({{"开户银行及行号", v("khyhjhh")}});
    f.line({{"账号", v("yhzh")}});
    f.line({{"单位经办部门", v("dwjbbm")}});
    f.line({{"联系人", v("dwlxr")}, {"联系人证件号", v("dwlxrzjh")}});
    f.line({{"联系电话", v("dwlxrdh")}});
    return f.run();
}

}  // namespace registry
