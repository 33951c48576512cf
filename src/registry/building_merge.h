#pragma once
// Merging the centre's building file into jbxx_zxxk: every row's community must exist before
// anything is merged; buildings are matched by community and exact name; new ones get the next
// numbers. The total is always area x price rounded to cents, never the file's own. One
// transaction (a savepoint inside a caller's).
#include <string>

#include "exchange/download_reception.h"

namespace registry {

// The merge of the reception "zxx": returns the success message; throws exchange::MergeRefused
// when a row names a community the registry lacks (nothing changed).
std::string merge_buildings(ui::Session& session, const store::DbfReader& file);
exchange::MergeCounts merge_building_rows(ui::Session& session, const store::DbfReader& file);

// "接收幢信息成功！共更新幢信息n条！…(其中添加a条，修正c条)"
std::string building_success_text(const exchange::MergeCounts& counts);

// The centre's building type code as stored: "gc" 高层, "dc" 多层, any other text unchanged.
std::string building_type(const std::string& code);

}  // namespace registry
