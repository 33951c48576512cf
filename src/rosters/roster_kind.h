#pragma once
// What makes one roster (deposit, withdrawal, transfer) what it is: its voucher tables, its print
// files and the way a line becomes a print row, the cascade of choices, the results, the window's
// names and its forms. The builder, the choice model, the window and the palvorctl verbs are the
// same for every roster and read all that differs from here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/report/page_model.h"

namespace rosters {

class PrintRow;
class Roster;
struct LineContext;

// One list of the cascade: the distinct values of a print-file column under the lists above it.
struct ChoiceLevel {
    std::string column;         // "fwfl"
    std::string combo;          // "ComboBoxFWLX"
    std::string caption;        // "请选择要打印的房屋类型："
    std::string count_edit;     // "EditFWLXZS"
    std::string count_caption;  // "现有房屋类型总数："
    std::string option;         // palvorctl's "--fwlx"
    // The account levels (values of the kind's level list) that enable the list; empty: always.
    std::vector<std::string> enabled_for = {};
    // Part of the result filter even while disabled.
    bool always_filtered = false;
    // Values from the group file in the order of their rank; otherwise in GBK order of the value.
    bool ranked = false;
};

// A read-only result of the current choice.
struct ResultField {
    enum class Kind { Count, Sum, Total };  // Total: the sum of the Sum fields
    Kind kind;
    std::string edit;     // "EditDWJCEHJ"
    std::string caption;  // "符合打印条件的单位缴存额合计："
    std::string column = {};  // Sum: the print-file column
};

// The range group of the window.
struct RangeSetup {
    std::string group_caption;  // "请选择要打印的缴存业务范围："
    std::string prefix;         // "JC": RBJC1, EditJCLSH1, EditJCLSRQ1, EditJCDLSBS, EditJCXLSBS, EditJCZJE
    std::string by_number;      // "按大流水号打印："
    std::string by_date;        // "按大流水日期打印："
    std::string total_caption;  // "缴存总金额："
};

// Where the lines come from and how the range total is formed.
struct LineSource {
    std::string batch_table;                 // "ywcl_jcpzk1"
    std::string line_table;                  // "ywcl_jcpzk2"
    std::vector<std::string> total_columns;  // line columns summed into the range total
    bool round_each_batch = false;           // the total rounded to fen after each batch
    std::string progress_title = {};         // empty: no progress window
};

// The print file, its group file and the ranks of the group values.
struct PrintFiles {
    std::string file;           // "dyxx_jc.dbf" in tables_dir
    std::string template_file;  // "zfzj_dwjk_sb_jc.dbf" in emptydb_dir
    std::string copy_failed;    // the message when the template cannot be copied
    std::string group_file;     // "dyxx_fwlx.dbf"
    std::string group_copy_failed;
    std::vector<std::pair<std::string, int>> ranks;  // group value -> xh; others 0
};

// What a print button produced: pages, or a refusal to show (caption, text, the control to focus),
// or neither (nothing to print).
struct RosterOutcome {
    std::shared_ptr<const ui::report::Document> document;
    std::string caption = {};
    std::string refusal = {};
    std::string focus = {};
};

struct WindowSetup {
    std::string object_name;  // "TfrmJCQCDY"
    std::string title;        // "缴存清册打印窗口"
    std::string roster_preview, roster_print, certificate_preview, certificate_print;
    // Buttons in the order the window shows them.
    bool certificate_first = false;
};

struct RosterKind {
    std::string code;  // "jc": palvorctl's name of the roster
    LineSource source;
    PrintFiles files;
    std::vector<ChoiceLevel> levels;
    std::size_t level_list = 0;  // the list that holds the account level
    std::vector<ResultField> results;
    RangeSetup range;
    WindowSetup window;
    // Fills the print row of one line; returns the line's group value (house type, state, mode).
    std::function<std::string(const LineContext&, PrintRow&)> map_line;
    // The roster of the current choice, and the certificate over the whole print file.
    std::function<RosterOutcome(Roster&)> make_roster;
    std::function<std::shared_ptr<const ui::report::Document>(Roster&)> make_certificate;
};

// The rosters of the program.
const RosterKind& deposit_roster();
// The kind of a palvorctl code ("jc"); nullptr when unknown.
const RosterKind* roster_kind(const std::string& code);
std::vector<std::string> roster_codes();

}  // namespace rosters
