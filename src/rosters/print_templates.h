#pragma once
// The empty print-file templates the rosters copy from palvor_emptydb: the deposit report file
// (its layout is the exchange's), the withdrawal and transfer print files and the group file.
#include <string>
#include <utility>
#include <vector>

#include "store/dbf_field.h"

namespace palvor {
struct AppState;
}

namespace rosters {

// The group file's template: the house types, states or modes of a print file with their rank.
inline constexpr const char* kGroupTemplate = "dyxx_fwlx.dbf";
inline constexpr const char* kWithdrawalTemplate = "zfzj_dwjk_sb_zq_dy.dbf";
inline constexpr const char* kTransferTemplate = "zfzj_dwjk_sb_zc_dy.dbf";

const std::vector<store::DbfField>& group_layout();
const std::vector<store::DbfField>& withdrawal_print_layout();
const std::vector<store::DbfField>& transfer_print_layout();

// Every template: file name and layout.
std::vector<std::pair<std::string, std::vector<store::DbfField>>> print_templates();

// Writes the templates into emptydb_dir where one is missing or has another layout (they belong
// to the installed version). Throws palvor::Error when one cannot be written.
void install_print_templates(const palvor::AppState& state);

}  // namespace rosters
