// The community list at 100,000 rows: opening it and painting the first screen, moving to the last
// row, and locating a row near the end, in the list orders of the window (number, and name through
// its sort key), beside the name order sorted per query by the GBK collation for comparison. Also
// the search by name and the one-time filling of sort keys at start-up. Prints min/median/max in ms.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QTableView>

#include "base/app_state.h"
#include "bench_kit.h"
#include "registry/community_registry.h"
#include "store/catalogue.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "ui/grid_model.h"

namespace fs = std::filesystem;
using bench::ms;
using bench::report;

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 7;

// Rows as an older version or another client writes them: without sort keys.
void fill(store::Database& db) {
    const store::TableDef& def = store::table("jbxx_xqxxk");
    db.exec(store::create_table_sql(def, def.name));
    store::Transaction tx(db);
    auto ins = db.prepare("INSERT INTO jbxx_xqxxk (xqbh, xqxh, xqmc, xqdz, dwdjh) VALUES (?1, ?2, ?3, ?4, '000001')");
    static const char* names[] = {"阳光", "幸福", "和平", "长安", "东方", "锦绣", "翠湖", "金色"};
    for (int i = 1; i <= kRows; ++i) {
        ins.reset();
        ins.bind(1, i).bind(2, kRows - i);
        ins.bind(3, std::string(names[i % 8]) + "小区" + std::to_string(i));
        ins.bind(4, "城关镇建设路" + std::to_string(i % 500) + "号").run();
    }
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    fs::path dir = fs::temp_directory_path() / "palvor-grid-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    store::Database db((dir / "palvor.sqlite3").string());
    std::printf("%d communities written in %.0f ms\n", kRows, ms([&] { fill(db); }));
    double first_start = ms([&] { store::ensure_indexes_and_sort_keys(db); });
    double later_start = ms([&] { store::ensure_indexes_and_sort_keys(db); });
    std::printf("sort keys and index made at the first start in %.0f ms, checked at a later start in %.1f ms\n",
                first_start, later_start);
    bench::report_header(kRuns);

    struct Order {
        const char* title;
        std::string sql;
    };
    for (const Order& order :
         {Order{"by number", registry::community_list_sql(registry::CommunitySort::ByNumber)},
          Order{"by name (sort key)", registry::community_list_sql(registry::CommunitySort::ByName)},
          Order{"by name (collation per query)", "SELECT * FROM jbxx_xqxxk ORDER BY xqmc COLLATE GBK, xqbh"}}) {
        // Rows near the end of this order: a locate reads the list up to its row.
        auto near_end = db.prepare("SELECT xqbh, xqmc FROM (" + order.sql + ") LIMIT 2 OFFSET ?1");
        near_end.bind(1, std::int64_t(kRows - 10));
        near_end.step();
        const std::int64_t number = near_end.integer(0);
        near_end.step();
        const std::string name = near_end.text(1);
        std::vector<double> open, last, locate_num, locate_name;
        for (int run = 0; run < kRuns; ++run) {
            QTableView view;
            view.resize(1000, 700);
            ui::GridModel model(db);
            model.set_caption_tables({"jbxx_xqxxk"});
            model.set_hidden({"xqxh"});
            model.set_key_column("xqbh");
            model.attach(&view);
            open.push_back(ms([&] {
                model.open(order.sql);
                view.show();
                view.grab();  // paints the first screen
            }));
            last.push_back(ms([&] {
                model.last();
                view.grab();
            }));
            model.first();
            locate_num.push_back(ms([&] {
                if (!model.locate("xqbh", number)) std::fprintf(stderr, "locate failed\n");
                view.grab();
            }));
            model.first();
            locate_name.push_back(ms([&] {
                if (!model.locate("xqmc", name)) std::fprintf(stderr, "locate failed\n");
                view.grab();
            }));
            if (run == 0)
                std::printf("%s: %d rows, %d columns shown, %d rows cached after one pass\n", order.title,
                            model.row_count(), model.columnCount(), model.cached_rows());
        }
        std::printf("%s\n", order.title);
        report("  open + first screen", open);
        report("  last row + screen", last);
        report("  locate number near the end + screen", locate_num);
        report("  locate name near the end + screen", locate_name);
    }

    const std::string name = std::string("阳光小区") + std::to_string(kRows - 8);  // the last of its order
    palvor::AppState state;
    registry::CommunityRegistry reg(db, state);
    std::vector<double> search;
    for (int run = 0; run < kRuns; ++run)
        search.push_back(ms([&] {
            if (!reg.search(registry::CommunitySort::ByName, name).xqbh) std::fprintf(stderr, "search failed\n");
        }));
    report("search by name (first match in list order)", search);
    fs::remove_all(dir);
    return 0;
}
