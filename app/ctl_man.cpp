/*
 * Writes roff man pages for palvorctl or palvor to a stream. head emits the title and NAME lines,
 * option emits one tagged paragraph with roff escaping, and data_root_files adds the FILES section
 * both pages share. write_man_page picks the page by program name, lists each verb's syntax and
 * summary under COMMANDS for palvorctl, and returns false without writing anything for any other
 * name.
 */
#include "app/ctl_man.h"

#include "app/ctl_messages.h"
#include "base/version.h"

namespace ctl {
namespace {

// Text for roff: backslashes and hyphens escaped, and no line starting with a request dot.
std::string roff(const std::string& text) {
    std::string out;
    bool line_start = true;
    for (char c : text) {
        // A dot or apostrophe at the start of a line gets a "\&" before it, so roff does not read
        // it as a request: ".x-y" becomes "\&.x\-y".
        if (line_start && (c == '.' || c == '\'')) out += "\\&";
        // line_start follows the current character, so the character after a newline starts a
        // line.
        line_start = c == '\n';
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    return out;
}

void head(std::ostream& out, const std::string& name, const std::string& what) {
    std::string upper;
    // Only ASCII letters are uppercased, so "palvorctl" becomes "PALVORCTL" and other bytes, UTF-8
    // included, stay as they are.
    for (char c : name) upper += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    out << ".TH " << upper << " 1 \"\" \"palvor " << palvor::version() << "\" \"" << msg::kManSection << "\"\n"
        // Chinese has no spaces to stretch: lines are filled, not justified.
        << ".ad l\n.SH NAME\n" << name << " \\- " << what << "\n";
}

void option(std::ostream& out, const std::string& syntax, const std::string& summary) {
    // The syntax goes in bold on the tag line, with the summary as the paragraph body.
    out << ".TP\n.B " << roff(syntax) << "\n" << roff(summary) << "\n";
}

void data_root_files(std::ostream& out) {
    out << ".SH FILES\n";
    option(out, "palvor_tables/palvor.sqlite3", msg::kManTablesFile);
    option(out, "palvor_bakfiles/", msg::kManBackupDir);
    option(out, "$XDG_DATA_HOME/palvor", msg::kManUserRoot);
}

}  // namespace

bool write_man_page(const std::string& program, const std::vector<Verb>& verbs, std::ostream& out) {
    if (program == "palvorctl") {
        head(out, program, msg::kManCtlWhat);
        // The synopsis is written with its escapes already in place, not passed through roff().
        out << ".SH SYNOPSIS\n.B palvorctl\n[\\fB\\-\\-data\\fR \\fI" << msg::kManDataDir << "\\fR] [\\fB\\-\\-yes\\fR] "
            << msg::kManVerbArgs << "\n.br\n.B palvorctl \\-\\-help\n.br\n.B palvorctl \\-\\-version\n"
            << ".SH DESCRIPTION\n" << roff(msg::kManCtlDescription) << "\n.SH OPTIONS\n";
        option(out, std::string("--data ") + msg::kManDataDir, msg::kManCtlData);
        option(out, "--yes", msg::kManYes);
        option(out, "--help", msg::kManHelp);
        option(out, "--version", msg::kManVersion);
        out << ".SH COMMANDS\n";
        for (const Verb& v : verbs) option(out, v.syntax, v.summary);
        // No newline is added after the exit codes, so that text must end with one for ".SH FILES"
        // to start its own line.
        out << ".SH \"EXIT STATUS\"\n" << roff(msg::kExitCodes);
        data_root_files(out);
        out << ".SH \"SEE ALSO\"\n.BR palvor (1)\n";
        return true;
    }
    if (program == "palvor") {
        head(out, program, msg::kManPalvorWhat);
        out << ".SH SYNOPSIS\n.B palvor\n[\\fB\\-\\-data\\fR \\fI" << msg::kManDataDir << "\\fR]\n.br\n"
            << ".B palvor \\-\\-version\n.SH DESCRIPTION\n" << roff(msg::kManPalvorDescription) << "\n.SH OPTIONS\n";
        option(out, std::string("--data ") + msg::kManDataDir, msg::kManPalvorData);
        option(out, "--version", msg::kManVersion);
        data_root_files(out);
        out << ".SH \"SEE ALSO\"\n.BR palvorctl (1)\n";
        return true;
    }
    // For an unknown program nothing is written.
    return false;
}

}  // namespace ctl
