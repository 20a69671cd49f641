#pragma once

namespace platform {

// True when both names lead to one existing file: the same name, another
// spelling of its path, a link to it. A name that does not exist is no
// file, so it never matches.
bool same_file(const char* a, const char* b);

}  // namespace platform
