#include "same_file.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#endif

namespace platform {

namespace {

#ifdef _WIN32
// The name as the C runtime's fopen takes it: in the code page of the file
// functions, the ANSI code page as a rule. std::filesystem would read a
// narrow name one byte a character instead, so that a name outside ASCII
// (a euro sign, say) could name another file, or none, and a file would not
// be known as itself.
std::filesystem::path file_name(const char* name) {
  const UINT code_page = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
  const int length = MultiByteToWideChar(code_page, 0, name, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(code_page, 0, name, -1, wide.data(), length);
  wide.pop_back();  // the NUL
  return std::filesystem::path(wide);
}
#else
std::filesystem::path file_name(const char* name) { return std::filesystem::path(name); }
#endif

}  // namespace

bool same_file(const char* a, const char* b) {
  // Compares the file system's own identity of the files (device and file
  // number, or their equivalent on hosts without them), never the strings.
  std::error_code error;
  bool same = std::filesystem::equivalent(file_name(a), file_name(b), error);
  return !error && same;
}

}  // namespace platform
