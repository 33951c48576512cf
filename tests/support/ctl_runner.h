#pragma once
// Runs palvorctl as a child process, the way a script or the clerk's shell runs it.
#include <QByteArray>
#include <QStringList>
#include <filesystem>
#include <string>

namespace testing_support {

struct CtlRun {
    int code;  // the exit code; -1 when it did not finish
    std::string out;
    std::string err;
};

// palvorctl with `args`, `input` on its standard input. This process keeps handling its events
// meanwhile, so a test server living here still answers.
CtlRun ctl(const QStringList& args, const QByteArray& input = {});

// A path as a palvorctl argument.
QString q(const std::filesystem::path& p);

}  // namespace testing_support
