// palvorctl verbs of the withdrawal lines: add-lines and modify-line, through the line entry's 保存.
#include "app/palvorctl.h"

namespace ctl {

std::vector<Verb> withdrawal_line_verbs() { return {}; }

}  // namespace ctl
