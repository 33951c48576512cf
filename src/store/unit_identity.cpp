#include "store/unit_identity.h"

#include "base/app_state.h"
#include "store/sqlite.h"

#include <iterator>

namespace store {

void load_unit_identity(palvor::AppState& state, Database& db) {
    static const char* flags[] = {"sbxzbz_dwdj", "sbxzbz_dwkh", "sbxzbz_xqxx", "sbxzbz_zxx",
                                  "sbxzbz_hxx",  "sbxzbz_zhxx", "sbxzbz_ywls"};
    const char* combined = "0";
    {
        auto st = db.prepare("SELECT * FROM jbxx_dwxxk");
        if (st.step()) {
            state.unit_dwdjh = st.text("dwdjh");
            state.unit_dwmc = st.text("dwmc");
            state.unit_khyhjhh = st.text("khyhjhh");
            state.unit_yhzh = st.text("yhzh");
            state.unit_jbjgbh = st.text("jbjgbh");
            // Every flag is read: a table of an older layout may lack the later ones, and a
            // missing flag means that data has not been received yet.
            int received = 0;
            for (const char* f : flags) {
                int i = st.column_index(f);
                if (i >= 0 && st.text(i) == "1") ++received;
            }
            combined = received == int(std::size(flags)) ? "1" : "0";
        } else {
            state.unit_dwdjh.clear();
            state.unit_dwmc.clear();
            state.unit_khyhjhh.clear();
            state.unit_yhzh.clear();
            state.unit_jbjgbh.clear();
        }
    }
    db.prepare("UPDATE jbxx_dwxxk SET sbxzbz = ?1").bind(1, std::string_view(combined)).run();
    state.received_all = true;
}

}  // namespace store
