#pragma once
// The choosers of the program: four dialogs, made at their first use and kept for the run as
// children of `parent`, each opened on the caller's list and shown modally.
//
//   registry::DialogChoosers choosers(session, main_window);
//   auto got = choosers.household({"SELECT * FROM jbxx_hxxk WHERE xqbh = ? AND zbh = ? ORDER BY hbh", {xqbh, zbh}});
#include <QPointer>
#include <array>
#include <functional>

#include "registry/chooser_dialog.h"
#include "registry/choosers.h"

class QWidget;

namespace ui {
struct Session;
}

namespace registry {

class DialogChoosers : public Choosers {
public:
    DialogChoosers(ui::Session& session, QWidget* parent);
    ~DialogChoosers() override;
    DialogChoosers(const DialogChoosers&) = delete;
    DialogChoosers& operator=(const DialogChoosers&) = delete;

    // How a prepared dialog is shown: exec() unless a test drives it here.
    void set_runner(std::function<void(ChooserDialog&)> run) { run_ = std::move(run); }
    ChooserDialog& dialog(ChooserKind kind);

protected:
    std::optional<long long> choose_row(ChooserKind kind, const ChooserQuery& query) override;
    std::optional<long long> choose_account(const AccountPreset& preset) override;

private:
    std::optional<long long> show(ChooserDialog& dialog);

    ui::Session& session_;
    QPointer<QWidget> parent_;
    std::array<QPointer<ChooserDialog>, 4> dialogs_;
    std::function<void(ChooserDialog&)> run_;
};

}  // namespace registry
