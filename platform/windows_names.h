#pragma once

#include <string>

#include "platform/wide_text.h"

namespace platform {

// A name as the tools hold it (UTF-8, from the wide command line) as
// Windows' file functions take it, in UTF-16: every open, look-up and
// removal of the Windows pieces goes by it, so that a name in any script is
// the file the operator named.
inline std::wstring wide_name(const char* name) { return utf16_of<wchar_t>(name); }

}  // namespace platform
