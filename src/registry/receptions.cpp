#include "registry/receptions.h"

#include "exchange/download_kinds.h"
#include "registry/building_merge.h"
#include "registry/community_merge.h"

namespace registry {

void register_receptions() {
    exchange::register_merge(exchange::DownloadKind::Xqxx, merge_communities);
    exchange::register_merge(exchange::DownloadKind::Zxx, merge_buildings);
}

}  // namespace registry
