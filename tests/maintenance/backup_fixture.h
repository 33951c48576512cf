#pragma once
// A started data root with the shell's start-up lent to restore, and helpers to look at sets.
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "base/format.h"
#include "maintenance/backup_engine.h"
#include "maintenance/restore_engine.h"
#include "shell/startup.h"
#include "store/sqlite.h"
#include "support/data_root_fixture.h"

namespace backup_testing {

namespace fs = std::filesystem;

inline constexpr const char* kTitle = "Palvor - 单位版B V1.03";

struct Unit : testing_support::DataRoot {
    fs::path root() const { return dir.path(); }
    fs::path tables() const { return dir.path() / "palvor_tables"; }
    fs::path work() const { return dir.path() / "tempabc.000"; }
    fs::path today_set() const;

    // Runs 数据备份 answering Yes, then No to copying; true when it succeeded.
    bool backup();
    // Runs 数据恢复 on a chosen volume answering Yes.
    bool restore(const fs::path& chosen);
    // Adds a user row, a change anyone would see.
    void add_user(const std::string& nameid);
    bool has_user(const std::string& nameid);
};

inline maintenance::StartUp shell_start_up() { return {shell::prepare_tables, shell::run_startup_sequence, {}, kTitle}; }

inline fs::path Unit::today_set() const { return dir.path() / "palvor_bakfiles" / palvor::today_text(); }

inline bool Unit::backup() {
    prompter.answer(ui::Button::Yes);
    prompter.answer(ui::Button::No);
    return maintenance::backup_command(session, kTitle);
}

inline bool Unit::restore(const fs::path& chosen) {
    prompter.answer_file(chosen.string());
    prompter.answer(ui::Button::Yes);
    return maintenance::restore_command(session, shell_start_up());
}

inline void Unit::add_user(const std::string& nameid) {
    db.prepare("INSERT INTO passwd (nameid, passwd, name) VALUES (?1, 0, ?1)").bind(1, nameid).run();
}

inline bool Unit::has_user(const std::string& nameid) {
    return db.prepare("SELECT 1 FROM passwd WHERE nameid = ?1").bind(1, nameid).step();
}

// Every file of a tree with its bytes (SQLite's shared-memory index left out: readers touch it).
inline std::map<std::string, std::string> tree_bytes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || (name.size() > 4 && name.substr(name.size() - 4) == "-shm")) continue;
        out[e.path().lexically_relative(dir).string()] = testing_support::read_file(e.path());
    }
    return out;
}

// A file of `size` bytes that does not compress.
inline void write_noise(const fs::path& file, std::size_t size) {
    std::mt19937 gen(42);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(gen() & 0xFF);
    testing_support::write_file(file, bytes);
}

}  // namespace backup_testing
