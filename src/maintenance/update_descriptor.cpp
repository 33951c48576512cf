/*
 * Parses an INI-style update descriptor into head lines and sections. Each section keeps its raw
 * lines plus the Name, Size, Date and URL values, and descriptor_text writes it back. A parse then
 * write keeps each line's bytes but drops a leading byte-order mark and ends every line with CRLF.
 * descriptor_day turns a descriptor date into a yyyymmdd number, falling back to today.
 */
#include "maintenance/update_descriptor.h"

#include <QDate>
#include <QRegularExpression>
#include <cctype>
#include <fstream>
#include <sstream>

#include "base/gbk.h"
#include "base/text_helpers.h"

namespace maintenance {
namespace {

std::string utf8(std::string_view gbk_text) {
    std::string out;
    // Text that does not convert is used as it stands.
    return gbk::try_to_utf8(gbk_text, out) ? out : std::string(gbk_text);
}

// `seen` marks the keys met in this section: the first of a repeated key counts, as with the
// system's INI reader.
void take_key(DescriptorSection& s, const std::string& line, unsigned& seen) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) return;
    const std::string key = palvor::trim(line.substr(0, eq));
    const std::string value = palvor::trim(line.substr(eq + 1));
    const char* keys[] = {"Name", "Size", "Date", "URL"};
    std::string* fields[] = {&s.name, &s.size, &s.date, &s.url};
    // Bit i of `seen` stands for keys[i]: after Name, seen is 1, and URL adds 8.
    for (unsigned i = 0; i < 4; ++i)
        if (palvor::same_ignoring_case(key, keys[i]) && !(seen & (1u << i))) {
            seen |= 1u << i;
            *fields[i] = value;
        }
}

}  // namespace

Descriptor parse_descriptor(std::string_view text) {
    Descriptor d;
    std::size_t pos = 0;
    unsigned seen = 0;
    // A byte-order mark would hide the first section's bracket.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // GBK trail bytes may look like '[' or ']': the line is read in UTF-8.
        const std::string bare = palvor::trim(utf8(line));
        // A line counts as a section header when it starts with '[' and holds a ']' anywhere. The
        // raw line, not its UTF-8 form, is kept so the output returns the file's own bytes.
        if (bare.size() >= 2 && bare.front() == '[' && bare.find(']') != std::string::npos) {
            DescriptorSection s;
            s.section = palvor::trim(bare.substr(1, bare.find(']') - 1));
            s.lines.push_back(line);
            d.sections.push_back(std::move(s));
            seen = 0;
            continue;
        }
        // Lines before the first header go to the head and are never read for keys.
        if (d.sections.empty()) {
            d.head.push_back(line);
            continue;
        }
        DescriptorSection& s = d.sections.back();
        s.lines.push_back(line);
        // Blank lines and ';' comments are kept in the section but not read for keys.
        if (!bare.empty() && bare.front() != ';') take_key(s, bare, seen);
    }
    return d;
}

std::string descriptor_text(const Descriptor& d) {
    std::string out;
    for (const auto& line : d.head) out += line + "\r\n";
    for (const auto& s : d.sections)
        for (const auto& line : s.lines) out += line + "\r\n";
    return out;
}

std::string read_whole_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

long descriptor_day(const std::string& date, long today) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})[-/](\\d{1,2})[-/](\\d{1,2})$"));
    const auto m = form.match(QString::fromStdString(palvor::trim(date)));
    if (!m.hasMatch()) return today;
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day.isValid()) return today;
    // Month 3 and day 7 add 307, so the result's last four digits read 0307; an unparsable or
    // impossible date yields `today` unchanged.
    return day.year() * 10000L + day.month() * 100L + day.day();
}

long today_day() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000L + d.month() * 100L + d.day();
}

}  // namespace maintenance
