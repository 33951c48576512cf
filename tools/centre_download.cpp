#include "centre_download.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <type_traits>

#include "centre_rows.h"
#include "store/archiver.h"
#include "store/dbf_writer.h"
#include "base/errors.h"
#include "base/format.h"

namespace tools {

const std::vector<DownloadKind>& download_kinds() {
    static const std::vector<DownloadKind> kinds = {DownloadKind::Dwdjxx, DownloadKind::Dwkhxx, DownloadKind::Xqxx,
                                                    DownloadKind::Zxx,    DownloadKind::Hxx,    DownloadKind::Ckzhxx,
                                                    DownloadKind::Ywls};
    return kinds;
}

std::string kind_code(DownloadKind kind) {
    // Indexed by the enum's value, so this array must keep the order of DownloadKind's eight
    // enumerators.
    static const char* codes[] = {"dwdjxx", "dwkhxx", "xqxx", "zxx", "hxx", "ckzhxx", "ywls", "jcyw"};
    return codes[int(kind)];
}

std::string download_file_name(DownloadKind kind) {
    // Jcyw alone has a fixed name; every other kind gets the prefix plus its code, so Xqxx gives
    // "zfzj_dwjk_xz_xqxx.dbf".
    return kind == DownloadKind::Jcyw ? "palvor_jcyw.dbf" : "zfzj_dwjk_xz_" + kind_code(kind) + ".dbf";
}

std::string button_file_name(const std::string& dwdjh, DownloadKind kind, const std::string& extension) {
    return dwdjh + "_" + kind_code(kind) + "." + extension;
}

std::string all_archive_name(const std::string& dwdjh) { return dwdjh + "_all.arj"; }

std::vector<std::string> download_field_names(DownloadKind kind) {
    std::vector<std::string> names;
    for (const auto& f : download_layout(kind)) names.push_back(f.name);
    return names;
}

std::string unit_number_field(DownloadKind kind) {
    return kind == DownloadKind::Xqxx || kind == DownloadKind::Zxx || kind == DownloadKind::Hxx ? "blz10" : "dwbh";
}

std::vector<std::string> swap_fields(std::vector<std::string> names, std::string_view a, std::string_view b) {
    // Both names must be present, or it throws naming the first one missing. The list is taken by
    // value, so the caller's copy is untouched.
    auto ia = std::find(names.begin(), names.end(), a), ib = std::find(names.begin(), names.end(), b);
    if (ia == names.end() || ib == names.end())
        throw palvor::Error("字段不存在：" + std::string(ia == names.end() ? a : b));
    std::iter_swap(ia, ib);
    return names;
}

std::vector<std::string> drop_field(std::vector<std::string> names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    // Removes only the first match; a missing name throws instead of returning the list unchanged.
    if (it == names.end()) throw palvor::Error("字段不存在：" + std::string(name));
    names.erase(it);
    return names;
}

int DownloadRow::index(std::string_view name) const {
    // Looks the name up in the kind's layout, because values_ holds one value per layout field in
    // layout order.
    int i = store::dbf_field_index(download_layout(kind_), name);
    if (i < 0) throw palvor::Error(kind_code(kind_) + "没有字段" + std::string(name));
    return i;
}

const DownloadValue& DownloadRow::get(std::string_view name) const { return values_[std::size_t(index(name))]; }

std::string DownloadRow::text(std::string_view name) const {
    // A number or a blank reads as an empty string instead of throwing.
    const auto* s = std::get_if<std::string>(&get(name));
    return s ? *s : std::string();
}

// Writes through the reference into the caller's vector, so write_file writes the changed value.
void DownloadRow::set(std::string_view name, DownloadValue value) { values_[std::size_t(index(name))] = std::move(value); }

CentreDownload::CentreDownload(const CentreUnit& unit, const CentreSize& size)
    : model_(build_centre_model(unit, size)) {}

int CentreDownload::row_count(DownloadKind kind) const { return centre_rows::row_count(model_, kind); }

fs::path CentreDownload::write_file(DownloadKind kind, const fs::path& path, const FileVariant& variant) const {
    const auto& layout = download_layout(kind);
    std::vector<store::DbfField> fields;
    std::vector<int> source;  // layout position of each written field; -1: a blank extra
    // With no field list, the file gets the full layout and field i takes its value from layout
    // position i.
    if (variant.fields.empty()) {
        fields = layout;
        for (int i = 0; i < int(layout.size()); ++i) source.push_back(i);
    } else {
        for (const auto& name : variant.fields) {
            int i = store::dbf_field_index(layout, name);
            // A name the layout lacks becomes a blank C(10) field with source -1. For example,
            // names {a, unknown}, where a is layout field 2, give source {2, -1}.
            fields.push_back(i < 0 ? store::DbfField::text(name, 10) : layout[std::size_t(i)]);
            source.push_back(i);
        }
    }
    // Retyped fields are matched against the fields being written, not against the layout, so a
    // retyped name left out of the variant throws.
    for (const auto& changed : variant.retyped) {
        int i = store::dbf_field_index(fields, changed.name);
        if (i < 0) throw palvor::Error("字段不存在：" + changed.name);
        fields[std::size_t(i)] = changed;
    }
    // This is the position in the layout, not in the written fields, because values are indexed by
    // layout.
    const int unit_column = store::dbf_field_index(layout, unit_number_field(kind));
    int rows = row_count(kind);
    // The limit is clamped to 0..row_count: a limit of 50 on 20 rows writes 20, and a negative
    // limit writes none.
    if (variant.row_limit) rows = std::clamp(*variant.row_limit, 0, rows);

    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    store::DbfWriter out(path.string(), fields);
    std::vector<DownloadValue> values;
    for (int r = 0; r < rows; ++r) {
        // Refills values for row r in layout order, so each row starts from the model before the
        // overrides.
        centre_rows::fill(model_, kind, r, values);
        // The unit number is applied before edit, so an edit can still change it.
        if (variant.unit_number) values[std::size_t(unit_column)] = *variant.unit_number;
        if (variant.edit) {
            // The row view refers to values, so edits land in what is written below.
            DownloadRow row(kind, values);
            variant.edit(r, row);
        }
        for (int j = 0; j < int(fields.size()); ++j) {
            // Blank extras and opaque fields get no value and stay blank in the file.
            if (source[std::size_t(j)] < 0 || fields[std::size_t(j)].is_opaque()) continue;
            std::visit(
                [&](const auto& v) {
                    // A monostate value is skipped, leaving the field blank; the other
                    // alternatives go to the writer's matching set overload.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) out.set(j, v);
                },
                values[std::size_t(source[std::size_t(j)])]);
        }
        // Each row is appended after all its fields are set.
        out.append();
    }
    out.close();
    return path;
}

fs::path CentreDownload::write_csv(DownloadKind kind, const fs::path& path) const {
    // Binary mode keeps "\n" line ends unchanged on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw palvor::Error("不能写入文件" + path.string());
    const auto names = download_field_names(kind);
    // The header lists every layout field; write_csv takes no variant.
    for (std::size_t j = 0; j < names.size(); ++j) out << (j ? "," : "") << names[j];
    out << "\n";
    std::vector<DownloadValue> values;
    for (int r = 0; r < row_count(kind); ++r) {
        centre_rows::fill(model_, kind, r, values);
        for (std::size_t j = 0; j < values.size(); ++j) {
            if (j) out << ',';
            if (const auto* t = std::get_if<std::string>(&values[j])) {
                out << '"';
                // Quotes inside a text are doubled, so a"b is written as "a""b".
                for (char c : *t) out << (c == '"' ? "\"\"" : std::string(1, c));
                out << '"';
            } else if (const auto* d = std::get_if<double>(&values[j])) {
                out << palvor::format_general(*d);
            } else if (const auto* i = std::get_if<std::int64_t>(&values[j])) {
                // A blank value writes nothing between its commas.
                out << *i;
            }
        }
        out << "\n";
    }
    out.close();
    // Checking again after close catches errors raised when the buffered output is flushed.
    if (!out) throw palvor::Error("不能写入文件" + path.string());
    return path;
}

namespace {

void copy_over(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The error_code form lets the failure become a palvor::Error carrying the system message; an
    // existing target is replaced.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw palvor::Error("不能复制文件" + from.string() + "到" + to.string() + "：" + ec.message());
}

}  // namespace

std::vector<fs::path> CentreDownload::write_archive(DownloadKind kind, const fs::path& archive,
                                                   const FileVariant& variant) const {
    // An archive name without a folder uses the working directory for arj and for the scratch
    // folder.
    const fs::path dir = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
    store::Archiver arj(dir);
    if (!arj.available()) throw palvor::Error("找不到arj程序，不能生成压缩文件。");
    const fs::path scratch = dir / (".centre_download." + kind_code(kind) + ".tmp");
    std::error_code ec;
    // Clears anything left by an earlier run before writing the member.
    fs::remove_all(scratch, ec);
    try {
        std::string member = download_file_name(kind);
        if (variant.upper_case_member)
            for (char& c : member) c = char(std::toupper(static_cast<unsigned char>(c)));
        auto volumes = arj.pack_files(archive, {write_file(kind, scratch / member, variant)});
        fs::remove_all(scratch, ec);
        return volumes;
    } catch (...) {
        fs::remove_all(scratch, ec);
        throw;
    }
}

std::vector<fs::path> CentreDownload::write_all_archive(const fs::path& archive,
                                                       const std::map<DownloadKind, FileVariant>& variants,
                                                       const std::vector<DownloadKind>& kinds) const {
    const fs::path dir = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
    store::Archiver arj(dir);
    if (!arj.available()) throw palvor::Error("找不到arj程序，不能生成压缩文件。");
    const fs::path scratch = dir / ".centre_download.all.tmp";
    std::error_code ec;
    fs::remove_all(scratch, ec);
    try {
        std::vector<fs::path> files;
        for (DownloadKind kind : kinds) {
            auto v = variants.find(kind);
            // Kinds without an entry get a default variant. The conditional yields a copy in
            // either case, and binding it to the reference keeps it alive for the loop body.
            const FileVariant& variant = v == variants.end() ? FileVariant{} : v->second;
            std::string member = download_file_name(kind);
            if (variant.upper_case_member)
                for (char& c : member) c = char(std::toupper(static_cast<unsigned char>(c)));
            files.push_back(write_file(kind, scratch / member, variant));
        }
        // Members are packed in the order of kinds, and one call returns every volume.
        auto volumes = arj.pack_files(archive, files);
        fs::remove_all(scratch, ec);
        return volumes;
    } catch (...) {
        fs::remove_all(scratch, ec);
        throw;
    }
}

std::vector<fs::path> CentreDownload::write_set(const fs::path& dir, const DownloadOptions& options) const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw palvor::Error("不能创建目录" + dir.string() + "：" + ec.message());
    // arj is looked for only when an archive is wanted, so writing plain files alone does not need
    // it.
    const bool archives = options.button_files || options.all_archive;
    std::unique_ptr<store::Archiver> arj;
    if (archives) {
        arj = std::make_unique<store::Archiver>(dir);
        if (!arj->available()) throw palvor::Error("找不到arj程序，不能生成压缩文件。");
    }
    // The archives store the files under the centre's names, so those are written first; when
    // they are not wanted themselves they live in a scratch folder for the time being.
    const fs::path plain_dir = options.plain_files ? dir : dir / ".centre_download.tmp";
    fs::create_directories(plain_dir, ec);
    std::vector<fs::path> made, plain;
    try {
        const std::string& unit = model_.unit.dwdjh;
        for (DownloadKind kind : download_kinds()) {
            // The plain file is always written, because both archive forms are packed from it.
            plain.push_back(write_file(kind, plain_dir / download_file_name(kind)));
            if (options.plain_files) made.push_back(plain.back());
            if (!options.button_files) continue;
            fs::path dbf = dir / button_file_name(unit, kind, "dbf");
            // The button dbf is a copy of the plain file under the unit's name.
            copy_over(plain.back(), dbf);
            made.push_back(dbf);
            // Packing the plain file keeps the centre's member name inside the button archive;
            // each volume is recorded under dir.
            for (const auto& v : arj->pack_files(dir / button_file_name(unit, kind, "arj"), {plain.back()}))
                made.push_back(dir / v.filename());
        }
        if (options.all_archive)
            for (const auto& v : arj->pack_files(dir / all_archive_name(unit), plain)) made.push_back(dir / v.filename());
    } catch (...) {
        // On failure only the scratch folder is removed; files already made in dir stay.
        if (!options.plain_files) fs::remove_all(plain_dir, ec);
        throw;
    }
    if (!options.plain_files) fs::remove_all(plain_dir, ec);
    return made;
}

}  // namespace tools
