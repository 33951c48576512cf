/*
 * Runs the building window's delete and search dialogues through the session's prompter. Each call
 * builds its own BuildingRegistry on the session's database. Delete asks first and checks
 * households before removing; search asks for the key text and reports the registry's message when
 * nothing matches.
 */
#include "registry/building_flows.h"

#include "registry/messages.h"
#include "ui/captions.h"
#include "ui/messages.h"
#include "ui/prompter.h"
#include "ui/session.h"

namespace registry {

bool delete_building(ui::Session& session, long long zbh) {
    ui::Prompter& p = session.prompter;
    if (!p.ask(ui::caption::kDelete, msg::confirm_delete(zbh, "幢"), false)) return false;
    BuildingRegistry registry(session.db, session.state);
    if (registry.has_households(zbh)) {
        p.warn(ui::caption::kWarning, msg::kZHasHouseholds);
        return false;
    }
    registry.remove(zbh);
    return true;
}

std::optional<long long> search_building(ui::Session& session, BuildingSort sort, long long xqbh) {
    std::string text;
    const std::string prompt = std::string("请输入要查找的“") + building_sort_caption(sort) + "”：";
    if (!session.prompter.input_text(ui::msg::kCaptionSearch, prompt, text, sort == BuildingSort::ByName ? 2 : 0))
        return std::nullopt;
    auto found = BuildingRegistry(session.db, session.state).search(sort, xqbh, text);
    // A miss, or a sequence or number text that does not parse, shows the registry's message;
    // found.zbh is then nullopt, so the caller moves nowhere.
    if (!found.zbh) session.prompter.error(ui::caption::kWarning, found.message);
    return found.zbh;
}

}  // namespace registry
