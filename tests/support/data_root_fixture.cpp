/*
 * Installs a data root in the temporary directory, points the state at it and, on request,
 * prepares its tables and runs the start-up sequence.
 */
#include "support/data_root_fixture.h"

#include <stdexcept>

#include "store/installation.h"
#include "registry/receptions.h"
#include "shell/startup.h"

namespace testing_support {

DataRoot::DataRoot(bool start) {
    registry::register_receptions();
    store::install_data_root(dir.str());
    state.set_directories(dir.str());
    if (start && !start_up()) throw std::runtime_error("start-up failed: " + prompter.last_text());
}

bool DataRoot::start_up() {
    // The start-up sequence runs only when preparing the tables succeeded.
    return shell::prepare_tables(state, db, prompter) && shell::run_startup_sequence(state, db, prompter);
}

store::Database DataRoot::templates() const { return store::Database(state.templates_db_path(), false); }

}  // namespace testing_support
