/*
 * Tests the login loop and the password storage behind it. shell::login asks a credential source
 * up to three times, reports each failure through the prompter, and records the user in the app
 * state. check_credentials accepts either a stored old digest or an Argon2id hash. A successful
 * check against a digest replaces it with a hash and sets the digest to -1. The last test starts
 * an older data root whose user table lacks the hash column and checks that digests still open
 * once after the upgrade.
 */
#include <gtest/gtest.h>

#include "shell/login.h"
#include "store/passwd.h"
#include "support/data_root_fixture.h"

using testing_support::DataRoot;

namespace {

// Answers the login window from a list of attempts; runs out as a cancel.
shell::CredentialSource attempts(std::vector<shell::Credentials> list, int* shown) {
    // The list is captured by value and the index lives in the mutable lambda, so each call hands
    // out the next attempt. The counter is raised before the end-of-list check, so a cancel also
    // counts as a showing.
    return [list, shown, i = std::size_t(0)](shell::Credentials& c) mutable {
        ++*shown;
        if (i >= list.size()) return false;
        c = list[i++];
        return true;
    };
}

}  // namespace

TEST(Login, DefaultUsersLogInWithAnEmptyPassword) {
    // Names are trimmed, so "  SYSTEM " logs in as SYSTEM and sets is_system_user.
    for (std::string name : {"USER", "SYSTEM", "  SYSTEM "}) {
        DataRoot root;
        int shown = 0;
        EXPECT_TRUE(shell::login(root.state, root.db, root.prompter, attempts({{name, ""}}, &shown)));
        EXPECT_EQ(root.state.is_system_user, name.find("SYSTEM") != std::string::npos);
        EXPECT_EQ(root.state.login_nameid, name.find("SYSTEM") != std::string::npos ? "SYSTEM" : "USER");
        EXPECT_TRUE(root.prompter.messages.empty());
    }
}

TEST(Login, ThreeWrongAttemptsFail) {
    DataRoot root;
    int shown = 0;
    EXPECT_FALSE(shell::login(root.state, root.db, root.prompter,
                             attempts({{"USER", "x"}, {"NOBODY", ""}, {"USER", " "}, {"USER", ""}}, &shown)));
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(root.prompter.texts(), (std::vector<std::string>(3, "登录失败!")));
    EXPECT_EQ(root.prompter.last_caption(), "失败");
    EXPECT_EQ(root.state.login_nameid, "");
}

TEST(Login, RightPasswordOnTheThirdAttempt) {
    DataRoot root;
    root.db.prepare("UPDATE passwd SET passwd = ?1, name = '张三' WHERE nameid = 'USER'").bind(1, store::password_digest("abc")).run();
    int shown = 0;
    EXPECT_TRUE(shell::login(root.state, root.db, root.prompter,
                            attempts({{"USER", "abc "}, {"USER", "ab"}, {"USER", "abc"}}, &shown)));
    EXPECT_EQ(root.state.login_name, "张三");
    EXPECT_EQ(root.prompter.messages.size(), 2u);
}

TEST(Login, TypedNamesNeverReachTheSqlText) {
    DataRoot root;
    int shown = 0;
    EXPECT_FALSE(shell::login(root.state, root.db, root.prompter,
                             attempts({{"x' OR '1'='1", ""}, {"'; DROP TABLE passwd; --", ""}}, &shown)));
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd"), 2);
}

TEST(Login, CancelEndsAtOnce) {
    DataRoot root;
    int shown = 0;
    // An empty source cancels at the first showing, with no failure message.
    EXPECT_FALSE(shell::login(root.state, root.db, root.prompter, attempts({}, &shown)));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(root.prompter.messages.empty());
}

namespace {

struct StoredRow {
    // The passwd column is read as a real number because the old digest is stored that way.
    double digest;
    std::string hash;
};

StoredRow stored_row(DataRoot& root, const std::string& nameid) {
    auto st = root.db.prepare("SELECT passwd, passwd_hash FROM passwd WHERE nameid = ?1");
    st.bind(1, nameid);
    EXPECT_TRUE(st.step());
    return {st.real(0), st.text(1)};
}

bool opens(DataRoot& root, const std::string& nameid, const std::string& password) {
    // Works on a copy of the state, so a check does not change the fixture's logged-in user.
    palvor::AppState state = root.state;
    return shell::check_credentials(state, root.db, {nameid, password});
}

}  // namespace

// Rows of an older version hold the weak digest: it opens the row once, then only the password's
// Argon2id hash does, and the digest left behind opens nothing.
TEST(Login, AnOldDigestOpensOnceAndIsReplacedByAHash) {
    struct Case {
        std::string password;
        double old_digest;
    };
    // Each case pairs a password with the digest stored for it. The first two use fixed values,
    // and the others use password_digest cast to the REAL column type.
    const std::vector<Case> cases = {
        {"abc", 151040},
        {"a", 97 * 256},
        {"密码2026", double(store::password_digest("密码2026"))},
        {"ABCDEFGHIJKLMNO", double(store::password_digest("ABCDEFGHIJKLMNO"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        DataRoot root;
        root.db.prepare("UPDATE passwd SET passwd = ?1 WHERE nameid = 'USER'").bind(1, c.old_digest).run();
        // A wrong password fails and leaves the digest untouched, so nothing is upgraded on
        // failure.
        EXPECT_FALSE(opens(root, "USER", c.password + "x"));
        EXPECT_EQ(stored_row(root, "USER").digest, c.old_digest);

        int shown = 0;
        EXPECT_TRUE(shell::login(root.state, root.db, root.prompter, attempts({{"USER", c.password}}, &shown)));
        const StoredRow upgraded = stored_row(root, "USER");
        // A successful login writes an Argon2id hash with these cost settings, and sets the digest
        // to -1 so it no longer matches any password.
        EXPECT_EQ(upgraded.digest, -1);
        EXPECT_EQ(upgraded.hash.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << upgraded.hash;
        EXPECT_TRUE(opens(root, "USER", c.password));
        EXPECT_EQ(stored_row(root, "USER").hash, upgraded.hash);  // stored once
        EXPECT_FALSE(opens(root, "USER", ""));
    }
}

TEST(Login, ACollisionOfTheOldDigestOpensNoHash) {
    // A precondition of the test is that "bcb" and "abc" share one digest.
    ASSERT_EQ(store::password_digest("bcb"), store::password_digest("abc"));
    DataRoot root;
    for (const char* nameid : {"OLD", "NEW"})
        root.db.prepare("INSERT INTO passwd (nameid, passwd, name) VALUES (?1, 151040, '')").bind(1, nameid).run();
    // NEW is upgraded here, so its row now holds a hash of "abc".
    ASSERT_TRUE(opens(root, "NEW", "abc"));  // hashed at this login
    // The weakness being removed: another text with the same digest opens an old row.
    EXPECT_TRUE(opens(root, "OLD", "bcb"));
    // NEW is checked only against its hash now, so the shared digest no longer opens it.
    EXPECT_FALSE(opens(root, "NEW", "bcb"));
    EXPECT_TRUE(opens(root, "NEW", "abc"));
    // Salted: one password, two different hashes.
    EXPECT_NE(stored_row(root, "OLD").hash, stored_row(root, "NEW").hash);
}

TEST(Login, TheEmptyPasswordStaysAsItIsUntilChanged) {
    DataRoot root;
    // The default empty password opens, but the row is not rewritten: the digest stays 0 and no
    // hash is stored.
    EXPECT_TRUE(opens(root, "USER", ""));
    const StoredRow row = stored_row(root, "USER");
    EXPECT_EQ(row.digest, 0);
    EXPECT_EQ(row.hash, "");
    // A digest no password has, and a damaged hash, open nothing.
    root.db.exec("UPDATE passwd SET passwd = -1 WHERE nameid = 'USER'");
    // With digest -1 and no hash, no password matches.
    EXPECT_FALSE(opens(root, "USER", ""));
    // A hash that does not parse refuses the login, even with digest 0 and an empty password.
    root.db.exec("UPDATE passwd SET passwd = 0, passwd_hash = '$argon2id$v=19$m=65536,t=2,p=1$broken' WHERE nameid = 'USER'");
    EXPECT_FALSE(opens(root, "USER", ""));
}

// A data root of an older version: its templates lack the hash column (the user table has no
// key); the start rewrites them and upgrades the user table, and its digests still open once.
TEST(Login, AnOlderDataRootsUserTableGainsItsHashColumnAtStart) {
    DataRoot root;
    // The template and the live table both lose the hash column, and the live table is rebuilt by
    // CREATE AS, which leaves it without a key.
    root.templates().exec("DROP TABLE sjk_passwd; CREATE TABLE sjk_passwd (nameid TEXT, passwd REAL, name TEXT)");
    root.db.exec("CREATE TABLE p AS SELECT nameid, passwd, name FROM passwd; DROP TABLE passwd;"
                 "ALTER TABLE p RENAME TO passwd; UPDATE passwd SET passwd = 151040 WHERE nameid = 'USER'");
    ASSERT_TRUE(root.start_up()) << root.prompter.last_text();
    EXPECT_EQ(root.db.columns("passwd").size(), 4u);
    EXPECT_TRUE(opens(root, "USER", "abc"));
    EXPECT_FALSE(opens(root, "USER", "bcb"));
}
