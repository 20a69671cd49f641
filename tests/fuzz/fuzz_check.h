#pragma once

// What a fuzz target holds a run to beyond not crashing: a broken promise
// stops the fuzzer with the input that broke it, as a crash would.

#include <cstdio>
#include <cstdlib>

inline void fuzz_check(bool kept, const char* promise) {
  if (kept) return;
  std::fprintf(stderr, "fuzz target: broken promise: %s\n", promise);
  std::abort();
}
