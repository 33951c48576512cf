#pragma once
// Staging a file the user chose for a reception or an import: the work folders are made, older
// copies go (in any letter case, unless the user chose one of them), an archive is copied with
// every volume and unpacked, a plain file copied; the working file then stands under its exact
// name, and optionally a reading copy beside the live tables. Every refusal is shown (caption 警告).
#include <string>
#include <vector>

namespace ui {
struct Session;
}

namespace exchange {

struct StagingPlan {
    std::string folder;                      // under the data root, e.g. "download/xzjbxx"
    std::string working_name;                // the file in folder/data, e.g. "zfzj_dwjk_xz_xqxx.dbf"
    std::vector<std::string> plain_extensions;  // copied as they are (any case), e.g. {"dbf"}
    std::string missing_text;                // the chosen file does not exist
    std::string not_data_text;               // no working file afterwards; prefixes an archiver failure
    std::string reading_copy;                // full path of the reading copy; empty: none
};

bool stage_file(ui::Session& session, const StagingPlan& plan, const std::string& path);

}  // namespace exchange
