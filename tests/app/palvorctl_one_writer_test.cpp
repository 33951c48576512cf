// Two programs on one data root: a restore never swaps the tables away under a post that then
// reports done; two posts of one batch post it once; backups and restores at once never trip over
// each other's work folders.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "business/voucher/batch_messages.h"
#include "maintenance/set_swap.h"
#include "store/root_lock.h"
#include "store/sqlite.h"
#include "support/ctl_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::CtlRun;
using testing_support::ctl;
using testing_support::q;
using testing_support::TempDir;

namespace {

// Batches 5 to 9. Each test repeats its race once per batch, so an overlap gets several chances to
// happen.
constexpr int kFirstBatch = 5;
constexpr int kBatches = 5;

// A unit whose batches 5 … 9 each hold one line of 100 and may be posted.
fs::path unit_with_batches(const TempDir& dir) {
    // Helpers that return a value cannot use ASSERT, so failures here are recorded with EXPECT and
    // the run goes on.
    const fs::path root = dir / "unit";
    EXPECT_EQ(ctl({"init", q(root)}).code, 0);
    EXPECT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
    {
        store::Database db((root / "palvor_tables/palvor.sqlite3").string());
        db.exec("INSERT INTO jbxx_xqxxk (xqbh, xqmc) VALUES (1, '阳光小区');"
                "INSERT INTO jbxx_zxxk (zbh, zmc, xqbh, zcs, slzmj, sldj, slzje) VALUES (11, '1幢', 1, 6, 1000, 5000, 5000000);"
                "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqmc, zmc, hmc, ye, dwjc_yjlx, dwbl, fwlx) VALUES"
                " (50, 'B50', '到幢', '活期', '活期存款', '阳光小区', '1幢', '', 500, '按标准', 2, '房改房');");
        // Each batch header declares 100, matching the single line of 100 that the loop below adds
        // to it.
        for (int pzh = kFirstBatch; pzh < kFirstBatch + kBatches; ++pzh)
            db.prepare("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jczje, jzrq) VALUES (?1, '2024-03-01', '缴存', 100, '')")
                .bind(1, pzh)
                .run();
    }
    const fs::path lines = dir / "lines.csv";
    std::ofstream(lines) << "zhlx,zhzt,zhlb,fwlx,xqmc,zmc,fhxm,zhbh,zh,dwjc_yjlx,dwbl,dwbje,grjc_yjlx,grbl,grbje,skrq\n"
                         << "到幢,活期,活期存款,,阳光小区,1幢,,,B50,,,100,,,,\n";
    // The same one-line CSV goes into every batch, each line continuing account B50.
    for (int pzh = kFirstBatch; pzh < kFirstBatch + kBatches; ++pzh) {
        const CtlRun added = ctl({"--data", q(root), "deposit", "add-lines", QString::number(pzh), q(lines)});
        EXPECT_EQ(added.code, 0) << added.err;
    }
    return root;
}

std::string posted_on(const fs::path& root, int pzh) {
    store::Database db((root / "palvor_tables/palvor.sqlite3").string(), false);
    auto st = db.prepare("SELECT jzrq FROM ywcl_jcpzk1 WHERE pzh = ?1");
    st.bind(1, pzh);
    // "(none)" marks a missing batch, which differs from the empty jzrq of a batch not posted.
    return st.step() ? st.text(0) : "(none)";
}

// palvorctl started, not waited for.
std::unique_ptr<QProcess> start(const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    // Output is read only after exit by finish(), so the process runs alongside the next start()
    // call.
    p->start(PALVOR_CTL, args);
    EXPECT_TRUE(p->waitForStarted());
    return p;
}

CtlRun finish(QProcess& p) {
    // A crash or kill yields -1, which matches neither 0 nor 1 in the checks.
    EXPECT_TRUE(p.waitForFinished(180000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// Waits until another process holds the root exclusively (a restore between its question and its
// end); false when it ended first.
bool held_exclusively(const fs::path& root, QProcess& by) {
    // Polls about every 5 ms for up to 30 s. processEvents lets QProcess update the state that
    // ends the loop when the restore exits.
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && by.state() != QProcess::NotRunning) {
        // A non-empty holder for the Data part, asked as Shared, is taken as the restore holding
        // it.
        if (!store::root_lock_holder(root, store::RootLock::Part::Data, store::RootLock::Kind::Shared).empty())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
}

// Either lock message in stderr with exit code 1 counts as a lock refusal. Any other failure does
// not.
bool refused_for_the_lock(const CtlRun& r) {
    return r.code == 1 && (r.err.find("正被其他程序使用") != std::string::npos ||
                           r.err.find("另一个程序正在备份数据") != std::string::npos);
}

}  // namespace

TEST(PalvorctlOneWriter, APostDuringARestoreWaitsAndStaysOrIsRefused) {
    TempDir dir;
    const fs::path root = unit_with_batches(dir);
    ASSERT_EQ(ctl({"--data", q(root), "backup", "--yes"}).code, 0);
    // Only one backup has been made so far, so the first entry is the set to restore.
    const fs::path set = fs::directory_iterator(root / "palvor_bakfiles")->path();  // the day's, alone yet
    for (int pzh = kFirstBatch; pzh < kFirstBatch + kBatches; ++pzh) {
        SCOPED_TRACE(pzh);
        // For each batch, the restore starts first, and the post starts once the restore holds the
        // root or has ended.
        auto restore = start({"--data", q(root), "restore", q(set), "--yes"});
        const bool overlapped = held_exclusively(root, *restore);
        auto post = start({"--data", q(root), "deposit", "post", QString::number(pzh), "--yes"});
        const CtlRun restored = finish(*restore);
        const CtlRun posted = finish(*post);
        EXPECT_EQ(restored.code, 0) << restored.err;
        // Done means in the data after the restore; else refused with the lock's message.
        if (posted.code == 0)
            EXPECT_NE(posted_on(root, pzh), "") << posted.err;
        else
            EXPECT_TRUE(refused_for_the_lock(posted)) << posted.err;
        // A missed overlap is only logged, because timing may let the restore finish before the
        // post starts.
        if (!overlapped) std::cerr << "the restore ended before the post began\n";
    }
}

// Two identical posts of one batch start together.
TEST(PalvorctlOneWriter, TwoPostsOfOneBatchAtOncePostItOnce) {
    TempDir dir;
    const fs::path root = unit_with_batches(dir);
    for (int pzh = kFirstBatch; pzh < kFirstBatch + kBatches; ++pzh) {
        SCOPED_TRACE(pzh);
        const QStringList args = {"--data", q(root), "deposit", "post", QString::number(pzh), "--yes"};
        auto first = start(args);
        auto second = start(args);
        const CtlRun a = finish(*first);
        const CtlRun b = finish(*second);
        // Adding the two comparisons counts the successes, and it must be exactly one.
        EXPECT_EQ((a.code == 0) + (b.code == 0), 1) << a.err << "\n" << b.err;
        const CtlRun& refused = a.code == 0 ? b : a;
        // The losing run reports the batch as already posted (kPostedNoPost) rather than failing
        // on the lock.
        EXPECT_NE(refused.err.find(business::msg::kPostedNoPost), std::string::npos) << refused.err;
        EXPECT_NE(posted_on(root, pzh), "");
    }
}

// Runs three pairs at once: restore with restore, backup with restore, and backup with backup.
TEST(PalvorctlOneWriter, BackupsAndRestoresAtOnceNeverShareAWorkFolder) {
    TempDir dir;
    const fs::path root = unit_with_batches(dir);
    ASSERT_EQ(ctl({"--data", q(root), "backup", "--yes"}).code, 0);
    fs::path day;
    // The loop keeps the last entry, which is the only one after a single backup.
    for (const auto& e : fs::directory_iterator(root / "palvor_bakfiles")) day = e.path();
    const QStringList backup = {"--data", q(root), "backup", "--yes"};
    const QStringList restore = {"--data", q(root), "restore", q(day), "--yes"};
    for (const auto& [one, other] : {std::pair{restore, restore}, {backup, restore}, {backup, backup}}) {
        SCOPED_TRACE((one.join(' ') + " | " + other.join(' ')).toStdString());
        auto a = start(one);
        auto b = start(other);
        // Each run either succeeds or is refused with a lock message.
        for (const CtlRun& r : {finish(*a), finish(*b)})
            EXPECT_TRUE(r.code == 0 || refused_for_the_lock(r)) << r.code << r.err;
        // The set being restored from must still be whole after a concurrent backup.
        EXPECT_TRUE(maintenance::set_is_whole(day));
        // No entry in the root may start with "tempabc.". rfind with position 0 is a prefix test.
        for (const auto& e : fs::directory_iterator(root))
            EXPECT_NE(e.path().filename().string().rfind("tempabc.", 0), 0u) << e.path();
    }
    // Everything still works afterwards.
    EXPECT_EQ(ctl(restore).code, 0);
}
