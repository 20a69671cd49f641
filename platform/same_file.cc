#include "same_file.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool same_file(const char* a, const char* b) {
  // Compares the file system's own identity of the files (device and file
  // number, or their equivalent on hosts without them), never the strings.
  std::error_code error;
  bool same = std::filesystem::equivalent(a, b, error);
  return !error && same;
}

}  // namespace platform
