/*
 * Asks Windows for the path of an open file by its handle, keeps that path as the place, and
 * checks it against the file's identity both on learning it and before removing by it.
 */
#include <io.h>

#include <cstdio>
#include <string>

#include "platform/file_place.h"
#include "platform/windows_api.h"
#include "platform/windows_names.h"

namespace platform {

bool FilePlace::learn(std::FILE* file, const FileIdentity& identity) {
  forget();
  if (!identity.known() || !identity.is_regular_file()) return false;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  // Too small a buffer gives the size needed, NUL included; success gives the length without it,
  // so always less than the size.
  if (length >= path.size()) {
    path.resize(length);
    length = GetFinalPathNameByHandleW(handle, path.data(), length, 0);
  }
  if (length == 0 || length >= path.size()) return false;
  path.resize(length);
  // Kept in its long form (\\?\), which takes a path of any length.
  const std::string whole = utf8_of(path.c_str());
  // With kPathSize 4096, 4095 bytes is the longest path that leaves room for the NUL.
  if (whole.size() >= kPathSize || whole.find_last_of('\\') == std::string::npos) return false;
  whole.copy(name_, whole.size());
  name_[whole.size()] = '\0';
  known_ = FileIdentity::of_name(name_) == identity;
  return known_;
}

void FilePlace::remove(const FileIdentity& identity) {
  if (known_ && FileIdentity::of_name(name_) == identity) (void)_wremove(wide_name(name_).c_str());
  forget();
}

// No directory is held open here, so there is nothing to close; name_ keeps its old bytes, which
// known_ alone makes valid.
void FilePlace::forget() { known_ = false; }

}  // namespace platform
