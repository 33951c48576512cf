#pragma once
// The upgrade descriptor: INI text in GBK with one section per file of a release (keys Name,
// Size, Date, URL), matched between releases by position. The sections are read in file order
// (an INI reader that sorts them would pair the wrong files), and each keeps its own lines so a
// descriptor can be put together again from sections of two files without losing anything.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

struct DescriptorSection {
    std::string section;  // the name between brackets (UTF-8)
    std::string name;     // Name: the file name under update/
    std::string size;     // Size, shown as written
    std::string date;     // Date, "yyyy-mm-dd"
    std::string url;      // URL
    std::vector<std::string> lines;  // the section's lines as they were (GBK), header first
};

struct Descriptor {
    std::vector<std::string> head;  // lines before the first section (GBK)
    std::vector<DescriptorSection> sections;
};

Descriptor parse_descriptor(std::string_view gbk_text);
// The bytes again, lines ended with CR LF.
std::string descriptor_text(const Descriptor& d);

// The file's whole content; empty when it cannot be read.
std::string read_whole_file(const std::filesystem::path& path);

// A Date as a day number for comparing (yyyymmdd); a missing or unreadable date counts as `today`.
long descriptor_day(const std::string& date, long today);
// Today as yyyymmdd.
long today_day();

}  // namespace maintenance
