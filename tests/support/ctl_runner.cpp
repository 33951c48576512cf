#include "support/ctl_runner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace testing_support {

namespace {

// A palvorctl that never ends is a fault of its own: say where it stands before it is killed.
std::string backtrace_of(qint64 pid) {
    const QString gdb = QStandardPaths::findExecutable("gdb");
    if (gdb.isEmpty()) return "(no gdb for a backtrace)";
    QProcess g;
    g.setProcessChannelMode(QProcess::MergedChannels);
    g.start(gdb, {"-p", QString::number(pid), "-batch", "-ex", "thread apply all bt"});
    if (!g.waitForFinished(60000)) g.kill();
    return g.readAll().toStdString();
}

}  // namespace

CtlRun ctl(const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(PALVOR_CTL, args);
    if (!p.waitForStarted()) return {-1, {}, "palvorctl did not start"};
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    // Backing up and restoring a unit takes the longest.
    QDeadlineTimer deadline(180000);
    // processEvents may see the end first; waitForFinished then answers false for good.
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(10)) {
        if (deadline.hasExpired()) {
            std::string why = "palvorctl " + args.join(' ').toStdString() + " did not finish in 180 s\n" +
                              p.readAllStandardError().toStdString() + backtrace_of(p.processId());
            std::fprintf(stderr, "%s\n", why.c_str());
            p.kill();
            p.waitForFinished();
            return {-1, p.readAllStandardOutput().toStdString(), why};
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return {code, p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace testing_support
