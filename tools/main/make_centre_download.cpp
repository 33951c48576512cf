// Writes the fund centre's download files of one unit, for trying out the receptions.
//
//   make_centre_download --out DIR [--unit 000123] [--name 单位名称] [--jbjgbh 0101]
//       [--communities 3] [--buildings 2] [--households 4] [--unit-accounts 1]
//       [--community-accounts 0] [--building-accounts 1] [--household-accounts 1] [--journal 20]
//       [--no-plain] [--buttons] [--all] [--csv]
//       [--import [--import-communities 1] [--import-continued 4] [--import-sealed 2]]
#include <QCoreApplication>

#include <clocale>
#include <iostream>
#include <map>
#include <string>

#include "cli_args.h"
#include "centre_download.h"
#include "centre_import.h"

namespace {

void usage() {
    std::cerr << "用法: make_centre_download --out 目录 [--unit 000123] [--name 单位名称] [--jbjgbh 0101]\n"
                 "    [--communities 3] [--buildings 2] [--households 4] [--unit-accounts 1]\n"
                 "    [--community-accounts 0] [--building-accounts 1] [--household-accounts 1] [--journal 20]\n"
                 "    [--no-plain] [--buttons] [--all] [--csv]\n"
                 "    [--import [--import-communities 1] [--import-continued 4] [--import-sealed 2]]\n"
                 "  --no-plain  不保留 zfzj_dwjk_xz_*.dbf\n"
                 "  --buttons   另写 单位号_类别.dbf 与 单位号_类别.arj（各接收按钮用）\n"
                 "  --all       另写 单位号_all.arj（接收所有下载信息用）\n"
                 "  --csv       另写七类文件的 CSV：单位号_类别.csv（供不读 dBase 的工具使用）\n"
                 "  --import    另写缴存业务导入文件 palvor_jcyw.dbf 与 palvor_jcyw.arj（导入缴存业务用）：\n"
                 "              新小区的到幢、到户初存，本单位户的封存初存，已有帐户的续存\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Sets a UTF-8 C locale, as the messages and file names contain Chinese text.
    std::setlocale(LC_ALL, "C.UTF-8");
    QCoreApplication app(argc, argv);  // the archiver runs arj through QProcess
    tools::CentreUnit unit;
    tools::CentreSize size;
    tools::DownloadOptions options;
    tools::ImportSize import_size;
    bool import_file = false;
    bool csv = false;
    std::string out;
    // Maps each numeric option to the field it sets. tools::non_negative checks the value and
    // throws invalid_argument on bad input, which the catch below turns into exit code 2.
    const std::map<std::string, int*> counts = {
        {"--communities", &size.communities},          {"--buildings", &size.buildings_per_community},
        {"--households", &size.households_per_building}, {"--unit-accounts", &size.unit_accounts},
        {"--community-accounts", &size.accounts_per_community}, {"--building-accounts", &size.accounts_per_building},
        {"--household-accounts", &size.accounts_per_household}, {"--journal", &size.journal_rows},
        {"--import-communities", &import_size.new_communities}, {"--import-continued", &import_size.continued},
        {"--import-sealed", &import_size.sealed}};
    // Text options are stored unchecked, apart from --out having to be non-empty.
    const std::map<std::string, std::string*> texts = {
        {"--out", &out}, {"--unit", &unit.dwdjh}, {"--name", &unit.dwmc}, {"--jbjgbh", &unit.jbjgbh}};
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            if (a == "--help" || a == "-h") {
                usage();
                return 0;
            } else if (a == "--no-plain") {
                options.plain_files = false;
            } else if (a == "--buttons") {
                options.button_files = true;
            } else if (a == "--all") {
                options.all_archive = true;
            } else if (a == "--csv") {
                csv = true;
            } else if (a == "--import") {
                import_file = true;
            } else if ((counts.count(a) || texts.count(a)) && i + 1 < argc) {
                std::string value = argv[++i];
                if (counts.count(a))
                    *counts.at(a) = tools::non_negative(a, value);
                else
                    *texts.at(a) = value;
            } else {
                throw std::invalid_argument("无法识别的参数：" + a);
            }
        }
        // Missing --out is reported like an argument error: the message, then the usage text, then
        // exit code 2.
        if (out.empty()) throw std::invalid_argument("缺少 --out 目录");
    } catch (const std::invalid_argument& e) {
        std::cerr << "make_centre_download: " << e.what() << "\n";
        usage();
        return 2;
    }
    try {
        // The import records are added to the model before the model is moved into the download,
        // so they belong to the same model the other files come from.
        tools::CentreModel model = tools::build_centre_model(unit, size);
        if (import_file) tools::add_import_records(model, import_size);
        tools::CentreDownload download(std::move(model));
        // write_set returns the paths it wrote, and each is printed on its own line.
        for (const auto& path : download.write_set(out, options)) std::cout << path.string() << "\n";
        // Writes one CSV for each kind in download_kinds, named unit number, underscore and kind
        // code, such as 000123_<code>.csv.
        if (csv)
            for (tools::DownloadKind kind : tools::download_kinds())
                std::cout << download.write_csv(kind, std::filesystem::path(out) / (unit.dwdjh + "_" + tools::kind_code(kind) + ".csv"))
                                 .string()
                          << "\n";
        if (import_file) {
            const std::filesystem::path dir(out);
            // The import file always gets the fixed names palvor_jcyw.dbf and palvor_jcyw.arj,
            // whatever the unit number is.
            std::cout << download.write_file(tools::DownloadKind::Jcyw, dir / "palvor_jcyw.dbf").string() << "\n";
            // Each archive volume is printed as its file name joined to the output directory.
            for (const auto& v : download.write_archive(tools::DownloadKind::Jcyw, dir / "palvor_jcyw.arj"))
                std::cout << (dir / v.filename()).string() << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "错误信息: " << e.what() << "\n";
        // Failures while building or writing give exit code 1; argument errors give 2.
        return 1;
    }
    return 0;
}
