/*
 * Holds the household window's actions that need no widgets. Delete and search use the session's
 * prompter and a short-lived HouseholdRegistry. The amount helpers rewrite the four amount strings
 * in place.
 */
#include "registry/household_flows.h"

#include "base/format.h"
#include "base/text_helpers.h"
#include "registry/community_registry.h"
#include "registry/messages.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace registry {

bool delete_household(ui::Session& session, long long hbh) {
    if (!session.prompter.ask(ui::caption::kDelete, msg::confirm_delete(hbh, "户"), false))
        return false;
    HouseholdRegistry(session.db, session.state).remove(hbh);
    return true;
}

std::optional<long long> search_household(ui::Session& session, HouseholdSort sort, const HouseholdFilter& filter) {
    std::string text;
    const std::string prompt = std::string("请输入要查找的“") + household_sort_caption(sort) + "”：";
    if (!session.prompter.input_text(ui::msg::kCaptionSearch, prompt, text, sort == HouseholdSort::ByName ? 2 : 0))
        return std::nullopt;
    auto found = HouseholdRegistry(session.db, session.state).search(sort, filter, text);
    if (!found.hbh) session.prompter.error(ui::caption::kWarning, found.message);
    return found.hbh;
}

std::string compose_household_name(const std::string& dyh, const std::string& cg, const std::string& fh) {
    std::string name;
    // The presence tests use the untrimmed parts, so a part made only of blanks counts as present
    // and adds an empty segment: "2", " ", "501" gives "2--501".
    if (dyh.empty()) return name;
    name = palvor::trim(dyh);
    if (cg.empty()) return name;
    name += "-" + palvor::trim(cg);
    if (!fh.empty()) name += "-" + palvor::trim(fh);
    return name;
}

void normalise_amounts(std::array<std::string, 4>& amounts) {
    for (std::string& a : amounts) {
        // A blank field becomes "0" before parsing, so field_number never sees an empty text. Any
        // other non-number throws from field_number.
        if (palvor::trim(a).empty()) a = "0";
        a = palvor::format_money(field_number(a));
    }
}

void propose_total(std::array<std::string, 4>& amounts) {
    normalise_amounts(amounts);
    // The total is tested after it has been formatted. Otherwise area × price replaces it: area
    // 85.5 and price 4000 give "342000.00".
    if (field_number(amounts[3]) > 0) return;
    amounts[3] = palvor::format_money(field_number(amounts[0]) * field_number(amounts[2]));
}

}  // namespace registry
