#include "support/ctl_runner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

namespace testing_support {

CtlRun ctl(const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(PALVOR_CTL, args);
    if (!p.waitForStarted()) return {-1, {}, "palvorctl did not start"};
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    // Backing up and restoring a unit takes the longest.
    QDeadlineTimer deadline(180000);
    while (!p.waitForFinished(10)) {
        if (deadline.hasExpired()) {
            p.kill();
            p.waitForFinished();
            return {-1, p.readAllStandardOutput().toStdString(), "palvorctl did not finish"};
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return {code, p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace testing_support
