/*
 * Binds each of the six download kinds read by the registry to the function that merges its file
 * into the tables: communities, buildings, accounts, the journal, the unit's account opening and
 * its registration.
 */
#include "registry/receptions.h"

#include "exchange/download_kinds.h"
#include "exchange/journal_load.h"
#include "registry/account_merge.h"
#include "registry/building_merge.h"
#include "registry/community_merge.h"
#include "registry/unit_merge.h"

namespace registry {

void register_receptions() {
    exchange::register_merge(exchange::DownloadKind::Xqxx, merge_communities);
    exchange::register_merge(exchange::DownloadKind::Zxx, merge_buildings);
    exchange::register_merge(exchange::DownloadKind::Ckzhxx, merge_accounts);
    // The journal merge comes from exchange, not from the registry.
    exchange::register_merge(exchange::DownloadKind::Ywls, exchange::merge_journal);
    exchange::register_merge(exchange::DownloadKind::Dwkhxx, merge_unit_account);
    exchange::register_merge(exchange::DownloadKind::Dwdjxx, merge_unit_registration);
}

}  // namespace registry
