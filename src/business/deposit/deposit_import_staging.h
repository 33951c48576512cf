#pragma once
// The import file fetched into the work folders: download/xzjcyw/<archive> and
// download/xzjcyw/data/palvor_jcyw.dbf (copied, or extracted with the archiver, waited for),
// then copied over palvor_tables/palvor_jcyw.dbf. Earlier copies are replaced.
#include <optional>
#include <string>

namespace ui {
struct Session;
}

namespace business {

// The path of the copy in palvor_tables/; nullopt after the refusal's message.
std::optional<std::string> stage_import_file(ui::Session& session, const std::string& path);

}  // namespace business
