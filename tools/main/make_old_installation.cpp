// Writes an older installation of a unit, for trying out 导入旧版数据 and palvorctl migrate:
//
//   make_old_installation --out DIR [--households 100000] [--journal 300000] [--batches 20]
//       [--set] [--variant full|older-layout|upper-case|bad-date|text-in-number|duplicate-key|
//                          truncated|missing-table|encrypted] [--model DIR]
#include <QGuiApplication>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

#include "cli_args.h"
#include "old_installation.h"
#include "store/directory_tools.h"

namespace fs = std::filesystem;

namespace {

void usage() {
    std::cerr << "用法: make_old_installation --out 目录 [--households 100000] [--journal 300000] [--batches 20]\n"
                 "    [--set] [--variant 变体] [--model 目录]\n"
                 "  写出旧版安装的数据表：目录/palvor_tables/*.db（有主键的表另有 .px），GBK 文字\n"
                 "  --households  户数（帐户数相同）\n"
                 "  --journal     业务流水行数（其中十分之一为中心业务流水）\n"
                 "  --batches     缴存、支取、转存大流水各若干笔，每种最后一笔未记帐\n"
                 "  --set         改为在目录中写出这些表的备份数据（palvorbak.d00…与 palvorfileinfo.dat）\n"
                 "  --variant     有一处问题的旧版数据：";
    // The variant names come from the same table that old_variant searches, so the usage text and
    // the accepted names agree.
    for (const auto& v : tools::old_variants()) std::cerr << v.name << " ";
    std::cerr << "\n  --model       保留写出时所依据的数据目录（导入结果应与之相同）\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    // The last argument 0 keeps a platform the caller already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);  // the installation draws its background picture
    fs::path out, model;
    tools::OldInstallationSize size;
    tools::OldVariant variant = tools::OldVariant::Full;
    bool as_set = false;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // This takes the next argument as the option's value and throws when the option is
            // last. For example, a trailing --out is reported as missing its value.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::invalid_argument(a + " 缺少值");
                return argv[++i];
            };
            if (a == "--out") out = value();
            else if (a == "--model") model = value();
            else if (a == "--households") size.households = tools::non_negative(a, value());
            else if (a == "--journal") size.journal = tools::non_negative(a, value());
            else if (a == "--batches") size.batches = tools::non_negative(a, value());
            else if (a == "--set") as_set = true;
            else if (a == "--variant") {
                const std::string name = value();
                const auto v = tools::old_variant(name);
                // An unknown variant name ends in the usage text and exit code 2.
                if (!v) throw std::invalid_argument("没有这种变体：" + name);
                variant = *v;
            } else
                throw std::invalid_argument("不认识的参数：" + a);
        }
        // This is checked after all arguments are read, so the order of options does not matter.
        if (out.empty() || size.households < 1) throw std::invalid_argument("需要 --out 目录，户数至少为 1");
    } catch (const std::invalid_argument& e) {
        std::cerr << e.what() << "\n";
        usage();
        return 2;
    }
    const bool keep_model = !model.empty();
    // Without --model, the model is built in a temporary directory named after the process id. It
    // is removed at the end whether or not the write succeeded.
    if (!keep_model) model = fs::temp_directory_path() / ("palvor-old-model-" + std::to_string(getpid()));
    // The time measured covers building the model and writing the tables, but not removing the
    // temporary model.
    const auto t0 = std::chrono::steady_clock::now();
    int code = 0;
    try {
        tools::make_old_installation(out, size, variant, as_set, model);
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::cout << "旧版数据已写入 " << out.string() << (as_set ? "（备份数据）" : "") << "：" << size.households
                  << " 户，" << size.journal << " 条业务流水，用时 " << long(ms) << " 毫秒\n";
        if (keep_model) std::cout << "依据的数据目录：" << model.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        code = 1;
    }
    // Errors while removing the model are swallowed, so the exit code reports only the write.
    if (!keep_model) {
        try {
            store::remove_tree(model);
        } catch (const std::exception&) {
        }
    }
    return code;
}
