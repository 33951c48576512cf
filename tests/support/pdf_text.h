#pragma once
// The text layer of a PDF as pdftotext reads it (UTF-8); empty when it cannot be read.
#include <filesystem>
#include <string>

namespace testing_support {

// `layout` keeps the physical layout of the page (pdftotext -layout).
std::string pdf_text(const std::filesystem::path& pdf, bool layout = false);

}  // namespace testing_support
