#pragma once
// The account chooser (TfrmXZYHZH): above the list the three name lists (ComboBoxXQMC,
// ComboBoxZMC, ComboBoxHMC) and the three radio groups (rgZHLX, rgZHZT, rgZHLB) the caller
// presets and may switch off; the count in EditZJL. Any change of a name or a choice, the
// category included, lists the accounts again.
#include <QDialog>

#include "registry/chooser_dialog.h"

class QButtonGroup;
class QComboBox;

namespace registry {

class AccountChooserDialog : public ChooserDialog {
    Q_OBJECT
public:
    explicit AccountChooserDialog(ui::Session& session, QWidget* parent = nullptr);

    // Sets the controls from the preset and lists its accounts.
    void preset(const AccountPreset& preset);
    // What the controls hold now (the lists' selected names and the three choices).
    AccountPreset current() const;

private:
    void changed();

    QComboBox* communities_;
    QComboBox* buildings_;
    QComboBox* households_;
    QButtonGroup* type_;
    QButtonGroup* state_;
    QButtonGroup* category_;
    bool presetting_ = false;
};

}  // namespace registry
