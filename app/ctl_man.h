#pragma once
// The manual pages palvor(1) and palvorctl(1) in roff, written from the verb table that
// `palvorctl --help` prints, so the two never drift apart. The build runs `palvorctl --man NAME`.
#include <ostream>
#include <string>
#include <vector>

#include "app/palvorctl.h"

namespace ctl {

// False when `program` is neither "palvor" nor "palvorctl".
bool write_man_page(const std::string& program, const std::vector<Verb>& verbs, std::ostream& out);

}  // namespace ctl
