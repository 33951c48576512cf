/*
 * palvorctl's entry point and the plumbing its verbs share. main prepares a screenless Qt
 * environment, registers receptions and runs dispatch inside exit_code, which turns the flow's
 * result or exception into the process exit code. dispatch takes out the global --data and --yes
 * options, builds the Context's prompter, then looks the verb up across the subsystem lists,
 * trying a two-word name before a one-word one. Verbs parse their own arguments with take_option,
 * take_flag and no_more, and open the data root through open_existing or open_ready, both of which
 * take the root lock through claim_root first.
 */
#include "app/palvorctl.h"

#include <QGuiApplication>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "app/ctl_man.h"
#include "app/ctl_messages.h"
#include "base/errors.h"
#include "base/version.h"
#include "registry/receptions.h"
#include "shell/startup.h"
#include "store/data_root.h"
#include "store/unit_identity.h"
#include "ui/terminal_prompter.h"

namespace fs = std::filesystem;

namespace ctl {
namespace {

// The order here is both the order of the usage listing and the order of the dispatcher's search,
// so a name present in two lists resolves to the earlier one; every call builds the lists anew.
std::vector<Verb> all_verbs() {
    std::vector<Verb> all;
    for (auto part : {store_verbs, exchange_verbs, registry_verbs, business_verbs, roster_verbs, maintenance_verbs, users_verbs,
                      update_verbs}) {
        auto verbs = part();
        all.insert(all.end(), verbs.begin(), verbs.end());
    }
    return all;
}

// Terminal columns of a UTF-8 text: a Chinese character takes two.
std::size_t columns(const std::string& s) {
    std::size_t n = 0;
    // Counts each lead byte and skips continuation bytes (10xxxxxx): ASCII adds 1, any other lead
    // byte adds 2. For example, "init 目录" is 5 ASCII bytes plus 2 Chinese characters, giving 9
    // columns.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += c < 0x80 ? 1 : 2;
    return n;
}

void print_usage() {
    std::cerr << msg::kUsageHead;
    // Syntaxes line up in one column; one too long for it puts its summary on the next line.
    constexpr std::size_t kColumn = 44;
    for (const auto& v : all_verbs()) {
        const std::size_t w = columns(v.syntax);
        std::cerr << "  " << v.syntax;
        // A 40-column syntax gets 46 - 40 = 6 spaces, so after the two-space indent every summary
        // starts at column 48; the overflow branch indents the next line by the same 48.
        if (w <= kColumn)
            std::cerr << std::string(kColumn + 2 - w, ' ');
        else
            std::cerr << "\n" << std::string(kColumn + 4, ' ');
        std::cerr << v.summary << "\n";
    }
    std::cerr << msg::kExitCodes;
}

bool dispatch(Context& ctx, std::vector<std::string>& args) {
    // --data and --yes are removed wherever they stand before the verb is read, so they may come
    // before or after it; a --data with no value throws UsageError here.
    std::string data = take_option(args, "--data");
    ctx.data_dir = data.empty() ? fs::current_path().string() : data;
    // Only a directory already recognised as a data root has its permissions narrowed.
    if (store::is_data_root(ctx.data_dir)) store::narrow_to_owner(ctx.data_dir, std::cerr);
    ctx.assume_yes = take_flag(args, "--yes");
    ctx.prompter = std::make_unique<ui::TerminalPrompter>(ctx.assume_yes);
    if (args.empty()) throw UsageError(msg::kNoVerb);
    if (args[0] == "--help" || args[0] == "help") {
        print_usage();
        return true;
    }
    // --man needs exactly one verb name; with any other count, "--man" falls through and is
    // reported as an unknown verb.
    if (args[0] == "--man" && args.size() == 2) {
        if (!write_man_page(args[1], all_verbs(), std::cout)) throw UsageError(msg::unknown_verb(args[1]));
        return true;
    }
    if (args[0] == "--version") {
        std::cout << "palvorctl " << palvor::version() << "\n";
        return true;
    }
    std::string name = args[0];
    args.erase(args.begin());
    // For "deposit lines …", name "deposit" and args[0] "lines" match the two-word verb, and both
    // words leave args before it runs. The single word is tried only when no two-word name
    // matches.
    if (!args.empty())
        for (const auto& v : all_verbs())
            if (v.name == name + " " + args[0]) {
                args.erase(args.begin());
                return v.run(ctx, args);
            }
    for (const auto& v : all_verbs())
        if (name == v.name) return v.run(ctx, args);
    throw UsageError(msg::unknown_verb(name));
}

}  // namespace

int exit_code(const std::function<bool()>& flow) {
    // A UsageError prints the usage text and gives 2; any other std::exception gives 1, the same
    // code as a refusal; exceptions not derived from std::exception are not caught.
    try {
        return flow() ? kOk : kRefused;
    } catch (const UsageError& e) {
        std::cerr << "palvorctl: " << e.what() << "\n";
        print_usage();
        return kUsage;
    } catch (const std::exception& e) {
        std::cerr << msg::kErrorPrefix << e.what() << "\n";
        return kRefused;
    }
}

std::string take_option(std::vector<std::string>& args, const std::string& name) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        // A trailing name with no value throws rather than returning empty, so an empty result
        // always means the option was absent. Only the first occurrence is taken; a repeated one
        // stays in args for no_more to report.
        if (i + 1 >= args.size()) throw UsageError(msg::option_needs_value(name));
        std::string v = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        return v;
    }
    return "";
}

bool take_flag(std::vector<std::string>& args, const std::string& name) {
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i] == name) {
            args.erase(args.begin() + long(i));
            return true;
        }
    return false;
}

void no_more(const std::vector<std::string>& args) {
    if (!args.empty()) throw UsageError(msg::extra_argument(args.front()));
}

std::string joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string out;
    // The separator goes only between words: {"a","b"} with "|" gives "a|b", and an empty list
    // gives "".
    for (const auto& w : words) out += (out.empty() ? "" : separator) + w;
    return out;
}

void Context::claim_root() {
    // Returns at once when already held, so a verb that opens twice takes the lock only once.
    if (root_lock.held()) return;
    std::vector<std::string> repairs;
    root_lock = shell::claim_data_root(state.data_root, repairs);
    for (const auto& line : repairs) std::cerr << "palvorctl: " << line << "\n";
}

void Context::open_existing() {
    // The directories are set from an absolute, normalised path, so they do not depend on the
    // working directory.
    state.set_directories(fs::absolute(data_dir).lexically_normal().string());
    // Checked before claiming the root, so a directory without a tables database is refused
    // without being locked.
    if (!fs::exists(state.tables_db_path())) throw palvor::Error(msg::no_tables_db(data_dir));
    claim_root();
    db = store::Database(state.tables_db_path(), false);
}

bool Context::open_ready() {
    state.set_directories(fs::absolute(data_dir).lexically_normal().string());
    // Checks emptydb_dir rather than the tables database, because the creation steps run below may
    // create that database.
    if (!fs::exists(state.emptydb_dir)) throw palvor::Error(msg::not_a_data_dir(data_dir));
    claim_root();
    // Short-circuits: the start-up sequence runs only after prepare_tables succeeds. On false, the
    // unit identity and received_all are left unset.
    if (!shell::prepare_tables(state, db, *prompter) || !shell::run_startup_sequence(state, db, *prompter))
        return false;
    store::load_unit_identity(state, db);
    state.received_all = true;
    return true;
}

}  // namespace ctl

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    store::keep_created_files_private();
    // Reports and pictures need fonts but never a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        // When the environment has no runtime directory, a per-user one with mode 0700 is
        // supplied. A failed mkdir, for instance one that already exists, is ignored, and the
        // variable is set either way.
        std::string runtime = "/tmp/runtime-" + std::to_string(getuid());
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    QGuiApplication app(argc, argv);
    registry::register_receptions();

    // Copied after QGuiApplication, which takes argc by reference and may have removed Qt's own
    // options.
    std::vector<std::string> args(argv + 1, argv + argc);
    ctl::Context ctx;
    // ctx lives until exit_code returns, so the root lock and database stay open for the whole
    // verb.
    return ctl::exit_code([&] { return ctl::dispatch(ctx, args); });
}
