#pragma once
// 接收所有下载信息: the centre's archive of all seven files (unit registration and account
// opening, communities, buildings, households, accounts, journal) received at once. Every check
// is made before anything changes, and the merges run in one transaction: a refusal or an error
// at any step leaves the registry, the accounts, the journal, the flags and the unit identity in
// memory as they were. UI-free: the window and palvorctl call it.
#include <string>

namespace ui {
struct Session;
}

namespace registry {

enum class ReceiveAllOutcome {
    Received,       // "接收基本信息成功！" shown; the program must end and start again
    UnitRefused,    // the unit number typed is not six characters (the window focuses it)
    Refused,        // any other refusal, its message shown
};

// `unit`: the number typed (EditDWDJH); `path`: the chosen archive.
ReceiveAllOutcome receive_all(ui::Session& session, const std::string& unit, const std::string& path);

}  // namespace registry
