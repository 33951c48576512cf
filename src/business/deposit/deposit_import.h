#pragma once
// 导入缴存业务: deposit lines prepared elsewhere (palvor_jcyw.dbf, plain or in an .arj) loaded into
// an open batch. After the preconditions and the question the file is staged in
// download/xzjcyw/data and copied to palvor_tables/; the whole file is checked (records, 38
// fields, the unit, fields 10 and 21), then pass 1 (bank accounts), pass 2 (every record check,
// the registry filled) and pass 3 (first deposits open their accounts, continued ones add to
// theirs, lines numbered on from the batch's largest) run in one transaction with the batch's
// totals: a refusal anywhere leaves every table as it was. UI-free; the batch window and
// palvorctl call it.
#include <optional>
#include <string>

namespace ui {
struct Session;
}

namespace business {

enum class ImportOutcome {
    Done,        // booked; the completion message has been shown
    NoFile,      // no file chosen: the window puts the focus on 选择导入文件
    Refused,     // a refusal's message has been shown, or the question was answered No
};

// The whole import into batch `pzh` (nullopt: the batch list is empty) from `path`.
ImportOutcome import_deposit_file(ui::Session& session, std::optional<long long> pzh, const std::string& path);

// From the staging on, without preconditions and question (batch `pzh` exists and is open).
bool import_deposit_lines(ui::Session& session, long long pzh, const std::string& path);

}  // namespace business
