#pragma once
// The registry's tables take the centre's files: this registers their merges with the kinds
// table of the reception. Called once at start by the program, palvorctl and the tests.
namespace registry {

void register_receptions();

}  // namespace registry
