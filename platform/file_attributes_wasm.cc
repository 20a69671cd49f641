#include "platform/file_attributes.h"

namespace platform {

// A WebAssembly program sees no extended attributes: the page's files have
// none, and node hands the programs it runs (the tests') no way to them.
bool copy_attributes(int, int, AttributeRoom&) { return true; }

}  // namespace platform
