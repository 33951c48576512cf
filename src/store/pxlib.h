#pragma once
// pxlib, the Paradox table library, as the reader here and the table writer of the tools use it:
// booted once per process, a document whose complaints are kept instead of printed.
extern "C" {  // the header declares no C linkage of its own
#include <paradox.h>
}

#include <string>

namespace store {

// A new pxlib document; pxlib's last complaint about it goes into `*last_error`, which must
// outlive the document. Null when pxlib cannot make one.
pxdoc_t* new_pxdoc(std::string* last_error);

}  // namespace store
