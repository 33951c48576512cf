#include "base/version.h"

// Defined for this file alone, so a new release number recompiles one file.
namespace palvor {

const char* version() { return PALVOR_VERSION; }

}  // namespace palvor
