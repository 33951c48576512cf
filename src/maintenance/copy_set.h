#pragma once
// Copies a backup set onward (to a removable disk or any folder), one volume after the other,
// with the retry and abandon questions a floppy user needs.
#include <filesystem>
#include <string>

namespace ui {
class Prompter;
}

namespace maintenance {

// `set_dir` as the user sees it ("palvor_bakfiles\\2016-09-30"), relative to the data root unless
// absolute; `app_title` goes into the floppy labels. True when every volume and the information
// file were copied into `target_dir`; false after its message.
bool copy_set(ui::Prompter& p, const std::filesystem::path& data_root, const std::string& set_dir,
              const std::string& base, const std::string& target_dir, const std::string& app_title);

}  // namespace maintenance
