/*
 * Derives the data root, table and template folders from a working directory, and the two database
 * paths inside them.
 */
#include "base/app_state.h"

#include <filesystem>


namespace palvor {

void AppState::set_directories(const std::string& working_dir) {
    start_dir = working_dir;
    // "/srv/unit" and "/srv/unit/" both give "/srv/unit/"; an empty string gives "/".
    bool has_separator = !working_dir.empty() && working_dir.back() == '/';
    data_root = has_separator ? working_dir : working_dir + "/";
    tables_dir = data_root + "palvor_tables/";
    emptydb_dir = data_root + "palvor_emptydb/";
}

std::string AppState::tables_db_path() const { return tables_dir + "palvor.sqlite3"; }
std::string AppState::templates_db_path() const { return emptydb_dir + "templates.sqlite3"; }

}  // namespace palvor
