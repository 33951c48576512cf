#pragma once
// The kinds of download files the fund centre sends, with what a reception checks of each.
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"

namespace store {
class DbfReader;
}
namespace ui {
struct Session;
}

namespace exchange {

enum class DownloadKind { Dwdjxx, Dwkhxx, Xqxx, Zxx, Hxx, Ckzhxx, Ywls };

struct PositionCheck {
    int position;      // 1-based field position
    std::string name;  // the field that must stand there
};

struct DownloadKindInfo {
    DownloadKind kind;
    std::string code;           // "xqxx"
    std::string reading_copy;   // file in palvor_tables/, e.g. "jsjbxx_xqxxk.dbf"
    int field_count;            // 0: not checked
    std::string unit_field;     // the field holding the unit's number; empty: not checked
    std::vector<PositionCheck> positions;
    std::string confirmation;   // the question before a receive button's reception
    std::string chooser_title;  // e.g. "小区信息"
    std::vector<std::string> columns;  // the fields its merge reads, by name; others are ignored
};

// Merges a checked file of one kind into the live tables in one transaction and returns the
// success message. The owner of the table registers it (registry::register_receptions).
using Merge = std::function<std::string(ui::Session& session, const store::DbfReader& file)>;

// Thrown by a merge that refuses its file (a row naming a community the registry lacks): the
// merge's transaction unwinds, and the reception shows the text as a warning and reports false.
class MergeRefused : public palvor::Error {
public:
    using palvor::Error::Error;
};

const DownloadKindInfo& download_kind(DownloadKind kind);
// The kind whose code is `code` ("xqxx"); nullptr when none.
const DownloadKindInfo* find_download_kind(const std::string& code);
const std::vector<DownloadKindInfo>& download_kinds();

void register_merge(DownloadKind kind, Merge merge);
// The registered merge; a kind without one is a fault of the program (std::logic_error).
const Merge& merge_for(DownloadKind kind);
bool has_merge(DownloadKind kind);
// "zfzj_dwjk_xz_" + code + ".dbf"
std::string download_file_name(DownloadKind kind);

}  // namespace exchange
