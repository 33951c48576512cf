#pragma once
// Merging the centre's community file into jbxx_xqxxk: communities are matched by exact name;
// new ones get the next numbers, known ones their address corrected. All in one transaction.
#include <string>

#include "exchange/download_reception.h"

namespace registry {

// The merge of the reception "xqxx": returns the success message.
std::string merge_communities(ui::Session& session, const store::DbfReader& file);
exchange::MergeCounts merge_community_rows(ui::Session& session, const store::DbfReader& file);

// "接收小区信息成功！共更新小区信息n条！…(其中添加a条，修正c条)"
std::string community_success_text(const exchange::MergeCounts& counts);

}  // namespace registry
