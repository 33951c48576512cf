#pragma once
// A tables folder built or unpacked beside the live one is checked whole, then swapped in. The
// current folder waits in the work directory as the safety copy until the new one has opened, and
// is put back on any failure (or at the next start, when the program stopped in between).
#include <filesystem>
#include <functional>
#include <string>

#include "maintenance/restore_engine.h"

namespace maintenance {

// `staged_db` opens, passes `PRAGMA integrity_check` and the start-up table checks (an older layout
// is upgraded there, in the staged copy). False after its message. Ends the progress: the checks
// may speak.
bool check_staged(ui::Session& s, const StartUp& start_up, const std::filesystem::path& staged_db);

// Swaps `staged` in for `root`/`name` and reopens the program's tables. `clean_up` removes the
// work directory `work` once the safety copy is no longer needed (and after a failure). False after
// its message (`put_back_text` when the new data would not open), with the current data open again.
bool swap_staged(ui::Session& s, const StartUp& start_up, const std::filesystem::path& root,
                 const std::filesystem::path& work, const std::filesystem::path& staged, const std::string& name,
                 const std::function<void()>& clean_up, const std::string& put_back_text);

}  // namespace maintenance
