#pragma once

// The Windows API as the platform's Windows pieces use it: without the parts
// of <windows.h> that nothing here needs, and without its min and max
// macros, which would break std::min and std::max.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
