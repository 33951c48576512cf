/*
 * Runs pdftotext with UTF-8 output to standard output ("-") and returns its text, or an empty
 * string on timeout or abnormal exit.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QStringList>

namespace testing_support {

std::string pdf_text(const std::filesystem::path& pdf, bool layout) {
    QStringList args{"-enc", "UTF-8"};
    if (layout) args << "-layout";
    args << QString::fromStdString(pdf.string()) << "-";
    QProcess p;
    p.start("pdftotext", args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return {};
    return p.readAllStandardOutput().toStdString();
}

}  // namespace testing_support
