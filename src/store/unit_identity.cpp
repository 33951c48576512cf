#include "store/unit_identity.h"

#include "base/app_state.h"
#include "store/sqlite.h"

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
            bool all = true;
            for (const char* f : flags) all = all && st.text(f) == "1";
            combined = all ? "1" : "0";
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
