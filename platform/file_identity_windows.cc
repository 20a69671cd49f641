#include <io.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "platform/windows_api.h"
#include "platform/windows_names.h"

namespace platform {

namespace {

// The full path of `name` as Windows makes it (the current directory and
// drive put in, . and .. taken out); nothing when it has none.
std::optional<std::wstring> full_path_of(const std::wstring& name) {
  const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  std::wstring full(needed, L'\0');
  if (needed == 0 || GetFullPathNameW(name.c_str(), needed, full.data(), nullptr) >= needed) {
    return std::nullopt;
  }
  full.resize(needed - 1);
  return full;
}

// A full path cut into its directory, up to its last separator, and its
// last part.
struct SplitPath {
  std::wstring directory;
  std::wstring part;
};

// The full path of `name` (full_path_of()), cut so.
std::optional<SplitPath> split_full_path(const char* name) {
  const std::optional<std::wstring> full = full_path_of(wide_name(name));
  if (!full) return std::nullopt;
  const std::size_t separator = full->find_last_of(L"\\/");
  if (separator == std::wstring::npos) return std::nullopt;
  return SplitPath{full->substr(0, separator + 1), full->substr(separator + 1)};
}

}  // namespace

FileIdentity FileIdentity::of_handle(void* handle) {
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION information{};
      if (!GetFileInformationByHandle(handle, &information)) return {};
      const bool directory = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      return {directory ? Kind::kOther : Kind::kRegularFile, information.dwVolumeSerialNumber,
              (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow, 0,
              information.nNumberOfLinks};
    }
    case FILE_TYPE_CHAR: {
      // A console answers for its mode; NUL, a serial port and the like
      // have none.
      DWORD mode = 0;
      return FileIdentity(GetConsoleMode(handle, &mode) ? Kind::kConsole : Kind::kCharacterDevice);
    }
    default:
      return FileIdentity(Kind::kOther);
  }
}

FileIdentity FileIdentity::of_name(const char* path) {
  const std::wstring name = wide_name(path);
  // A device (NUL, CON, COM1, a pipe under \\.\pipe) is never opened for
  // a look: opening a serial port alone can reset what hangs on it.
  const std::optional<std::wstring> full = full_path_of(name);
  if (!full) return {};
  if (full->starts_with(L"\\\\.\\")) return FileIdentity(Kind::kOther);
  // Opened for its attributes alone, shared every way, so that neither the
  // file nor another program that has it open notices.
  const HANDLE handle = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  const FileIdentity identity = of_handle(handle);
  CloseHandle(handle);
  return identity;
}

FileIdentity FileIdentity::of_descriptor(int descriptor) {
  // A standard stream of a program without a console has no descriptor.
  if (descriptor < 0) return {};
  const intptr_t handle = _get_osfhandle(descriptor);
  if (handle == -1) return {};
  return of_handle(reinterpret_cast<HANDLE>(handle));
}

FileIdentity FileIdentity::of_file(std::FILE* file) { return of_descriptor(_fileno(file)); }

// Names in any letter case are one: the same name in the same directory.
bool same_place(const char* a, const char* b) {
  const std::optional<SplitPath> split_a = split_full_path(a);
  const std::optional<SplitPath> split_b = split_full_path(b);
  if (!split_a || !split_b) return false;
  return CompareStringOrdinal(split_a->part.c_str(), -1, split_b->part.c_str(), -1, TRUE) ==
             CSTR_EQUAL &&
         FileIdentity::of_name(utf8_of(split_a->directory.c_str()).c_str()) ==
             FileIdentity::of_name(utf8_of(split_b->directory.c_str()).c_str());
}

}  // namespace platform
