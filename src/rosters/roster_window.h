#pragma once
// A roster window (缴存清册打印窗口 TfrmJCQCDY and its withdrawal and transfer siblings): the range
// of posted batches, the cascading choice lists with their counts, the results, and the buttons
// that preview and print the roster and the certificate. Thin: everything runs in rosters::Roster.
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "rosters/roster.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace ui {
struct Session;
}

namespace rosters {

class RosterWindow : public QWidget {
    Q_OBJECT
public:
    RosterWindow(ui::Session& session, const RosterKind& kind, QWidget* parent = nullptr);
    ~RosterWindow() override;

    // The menus a roster window switches off while it is open.
    static QStringList disabled_menus();

    Roster& roster() { return *roster_; }

private:
    QWidget* build_range();
    QWidget* build_choices();
    QWidget* build_results();
    QWidget* build_buttons();
    // Rebuilds the print files from the range controls and shows the outcome.
    void rebuild();
    Range range_from_controls() const;
    void choose_date(QLineEdit* edit);
    void follow_option();
    void show_range();
    void show_lists();
    void show_results();
    void print_roster(bool preview);
    void print_certificate(bool preview);
    void run(const std::function<void()>& command);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ui::Session& session_;
    const RosterKind& kind_;
    std::unique_ptr<Roster> roster_;
    QRadioButton* by_number_;
    QRadioButton* by_date_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* from_date_;
    QLineEdit* to_date_;
    QLineEdit* batches_;
    QLineEdit* lines_;
    QLineEdit* total_;
    std::vector<QComboBox*> combos_;
    std::vector<QLineEdit*> counts_;
    std::vector<QWidget*> level_labels_;
    std::vector<QLineEdit*> results_;
    QPushButton* quit_;
    bool filling_ = false;
    Range built_range_;
};

}  // namespace rosters
