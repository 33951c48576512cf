/*
 * Checks typed credentials against the passwd table and runs up to three login attempts, each read
 * from a caller-supplied source; a successful check fills the login fields of the shared
 * application state.
 */
#include "shell/login.h"

#include "base/app_state.h"
#include "shell/messages.h"
#include "base/text_helpers.h"
#include "maintenance/user_table.h"
#include "store/passwd.h"
#include "store/sqlite.h"
#include "ui/prompter.h"
#include "ui/captions.h"

namespace shell {
bool check_credentials(palvor::AppState& state, store::Database& db, const Credentials& c) {
    // Only the name is trimmed; it must equal nameid exactly, and when names repeat the lowest
    // rowid wins.
    std::string name = palvor::trim(c.name);
    auto st = db.prepare("SELECT rowid, name, passwd, passwd_hash FROM passwd WHERE nameid = ?1 ORDER BY rowid LIMIT 1");
    st.bind(1, name);
    if (!st.step()) return false;
    state.login_name = st.text(1);
    const std::int64_t rowid = st.integer(0);
    const store::StoredPassword stored{st.real(2), st.text(3)};
    // The statement is reset before the row may be rewritten below.
    st.reset();
    const store::PasswordCheck check = store::check_password(stored, c.password);
    if (check == store::PasswordCheck::Refused) return false;
    // An old digest opens the row this once: from now on only the hash does.
    if (check == store::PasswordCheck::AcceptedStoreAgain) maintenance::set_user_password(db, rowid, c.password);
    state.login_nameid = name;
    state.is_system_user = name == "SYSTEM";
    return true;
}

bool login(palvor::AppState& state, store::Database& db, ui::Prompter& prompter, const CredentialSource& ask) {
    Credentials c;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A cancelled window ends the login at once, without the failure message.
        if (!ask(c)) return false;
        if (check_credentials(state, db, c)) return true;
        prompter.inform(ui::caption::kFailed, msg::kLoginFailed, ui::Icon::Error);
    }
    return false;
}

}  // namespace shell
