// Importing whole older installations written by the generator: what is imported equals the model
// they were written from, table by table; a faulty one is refused and changes nothing.
#include <gtest/gtest.h>

#include <charconv>

#include "maintenance/migration.h"
#include "migration_fixture.h"
#include "old_installation.h"
#include "shell/login.h"
#include "store/catalogue.h"

using namespace backup_testing;
using tools::OldVariant;

namespace {

// Sets how big the generated model is; its build is the slow part that Model runs once.
const tools::OldInstallationSize kSize{.households = 36, .journal = 120, .batches = 3};

// One model for the file (building it is the slow part); each test writes the variant it needs.
struct Model {
    testing_support::TempDir dir;
    // This initializer uses dir, so dir must stay declared above db_path; members are built in
    // declaration order.
    fs::path db_path = tools::build_old_model(dir / "model", kSize);

    // Each variant is written once into dir/old<number> and reused by later tests. For example, a
    // variant whose value is 2 goes to dir/old2, and the existence check skips rewriting it.
    fs::path write(OldVariant v) {
        const fs::path out = dir / ("old" + std::to_string(int(v)));
        if (!fs::exists(out)) {
            store::Database db(db_path.string(), false);
            tools::write_old_tables(db, out / "palvor_tables", v);
        }
        return out;
    }
};

Model& model() {
    // A function-local static, built on first use and shared by every test in the run.
    static Model m;
    return m;
}

// A table's rows in key order, numbers in their shortest exact form.
std::string rows(store::Database& db, const store::TableDef& def) {
    // Rows are ordered by key_order, so two tables with the same rows compare equal whatever their
    // insertion order.
    auto q = db.prepare("SELECT * FROM " + store::quote_identifier(def.name) + " ORDER BY " + store::key_order(def));
    std::string out;
    while (q.step()) {
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            if (def.columns[i].type == store::ColumnType::Float) {
                char b[32];
                // to_chars writes the shortest text that reads back to the same double and returns
                // its end in ptr. So 8229.87 appears as "8229.87", and values that differ in the
                // last bit still differ as text.
                out.append(b, std::to_chars(b, b + sizeof b, q.real(int(i))).ptr);
            } else {
                out += q.text(int(i));
            }
            out += '|';
        }
        out += '\n';
    }
    return out;
}

void expect_model(store::Database& imported) {
    store::Database truth(model().db_path.string(), false);
    // Every table in the catalogue is compared, not only the ones checked by hand below.
    for (const auto& def : store::catalogue()) EXPECT_EQ(rows(imported, def), rows(truth, def)) << def.name;
}

bool import(Unit& u, const fs::path& source, maintenance::MigrationReport* report = nullptr) {
    // Imports into the unit with the shell's start-up steps. Report is filled only when a pointer
    // is given.
    return maintenance::migrate(u.session, shell_start_up(), kTitle, source.string(), true, report);
}

}  // namespace

TEST(MigrationInstallation, AWholeInstallationImportsAsItsModelAndItsUsersLogIn) {
    Unit u;
    ASSERT_TRUE(import(u, model().write(OldVariant::Full))) << u.prompter.last_text();
    expect_model(u.db);
    EXPECT_EQ(u.db.scalar_double("SELECT dwbje FROM ywcl_jcpzk2 WHERE pzh = 1 AND ywxh = 1"), 8229.87);
    EXPECT_GT(u.db.scalar_int("SELECT count(*) FROM jbxx_hxxk WHERE hzxm LIKE '%喆' OR hzxm LIKE '%堃%'"), 2);
    EXPECT_EQ(u.db.scalar_int("SELECT count(*) FROM ywcl_jcpzk1 WHERE jzrq = ''"), 1);  // the open batch stays open

    // Each old user logs in with its own password and is refused when one character is appended.
    for (const auto& user : tools::old_users()) {
        EXPECT_TRUE(shell::check_credentials(u.state, u.db, {user.nameid, user.password})) << user.nameid;
        EXPECT_FALSE(shell::check_credentials(u.state, u.db, {user.nameid, user.password + "x"})) << user.nameid;
    }
}

TEST(MigrationInstallation, ABackupSetImportsAsItsFolder) {
    testing_support::TempDir dir;
    // The tables are packed into a backup set; importing its first volume must give the same model
    // as the folder.
    tools::pack_old_set(model().write(OldVariant::Full) / "palvor_tables", dir / "set");
    Unit u;
    ASSERT_TRUE(import(u, dir / "set" / "palvorbak.d00")) << u.prompter.last_text();
    expect_model(u.db);
}

TEST(MigrationInstallation, AnOlderLayoutAndNamesInCapitalsImport) {
    for (OldVariant v : {OldVariant::OlderLayout, OldVariant::UpperCase}) {
        Unit u;
        maintenance::MigrationReport report;
        ASSERT_TRUE(import(u, model().write(v), &report)) << int(v) << u.prompter.last_text();
        expect_model(u.db);  // the column the older layout lacks holds its empty value in the model too
        // Only jbxx_zhxxk in the older layout reports a missing column, grbje_dw; every other
        // table of either variant reports none.
        for (const auto& t : report.tables)
            EXPECT_EQ(t.missing, (v == OldVariant::OlderLayout && t.name == "jbxx_zhxxk" ? std::vector<std::string>{"grbje_dw"}
                                                                                          : std::vector<std::string>{}))
                << t.name;
    }
}

TEST(MigrationInstallation, AFaultyInstallationIsRefusedWithItsProblemAndChangesNothing) {
    const std::vector<std::pair<OldVariant, std::string>> cases = {
        {OldVariant::BadDate, "jbxx_zhxxk 第2条记录 khrq “2024-02-30”：不是有效的日期"},
        {OldVariant::TextInNumber, "jbxx_hxxk 第3条记录 jzmj “八十九点五”：不是数字"},
        {OldVariant::DuplicateKey, "jbxx_hxxk 第2条记录 hbh “1”：主键重复"},
        {OldVariant::Truncated, "ywcl_ywls_dw：数据表记录不全"},
        {OldVariant::Encrypted, "passwd：数据表已加密"},
    };
    Unit u;
    // One unit serves all cases. Each refused import must change nothing, so the root's bytes
    // before one case are also the state for the next.
    for (const auto& [variant, problem] : cases) {
        const auto before = tree_bytes(u.root());
        maintenance::MigrationReport report;
        u.prompter.clear();
        EXPECT_FALSE(import(u, model().write(variant), &report)) << problem;
        // The problem must be named both in the last prompt and in the report.
        EXPECT_NE(u.prompter.last_text().find(problem), std::string::npos) << u.prompter.last_text();
        EXPECT_NE(report.text().find(problem), std::string::npos) << report.text();
        EXPECT_TRUE(tree_bytes(u.root()) == before) << problem;
    }
}

// A table the older installation lacks is named in the summary; imported, it is left empty.
TEST(MigrationInstallation, AMissingTableIsNamedInTheSummary) {
    Unit u;
    maintenance::MigrationReport report;
    // The test does not decide whether this import succeeds; it checks the summary, and the empty
    // table only if the import went through.
    const bool imported = import(u, model().write(OldVariant::MissingTable), &report);
    EXPECT_NE(report.text().find("jbxx_hxxk 户信息库：旧版数据中没有此表"), std::string::npos) << report.text();
    if (imported) EXPECT_EQ(u.db.scalar_int("SELECT count(*) FROM jbxx_hxxk"), 0);
}
