#include "platform/file_identity.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>

#include <string>
#else
#include <sys/stat.h>
#endif

#include "platform/windows_api.h"
#include "platform/windows_names.h"

namespace platform {

#ifdef _WIN32
FileIdentity FileIdentity::of_handle(void* handle) {
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION information{};
      if (!GetFileInformationByHandle(handle, &information)) return {};
      const bool directory = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      return {directory ? Kind::kOther : Kind::kRegularFile, information.dwVolumeSerialNumber,
              (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow, 0};
    }
    case FILE_TYPE_CHAR:
      return FileIdentity(Kind::kCharacterDevice);
    default:
      return FileIdentity(Kind::kOther);
  }
}

FileIdentity FileIdentity::of_name(const char* path) {
  const std::wstring name = wide_name(path);
  // A device (NUL, CON, COM1, a pipe under \\.\pipe) is never opened for
  // a look: opening a serial port alone can reset what hangs on it.
  const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  std::wstring full(needed, L'\0');
  if (needed == 0 || GetFullPathNameW(name.c_str(), needed, full.data(), nullptr) >= needed) {
    return {};
  }
  if (full.starts_with(L"\\\\.\\")) return FileIdentity(Kind::kOther);
  // Opened for its attributes alone, shared every way, so that neither the
  // file nor another program that has it open notices.
  const HANDLE handle =
      CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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
#else
FileIdentity FileIdentity::from_status(const struct ::stat& status) {
  Kind kind = Kind::kOther;
  if (S_ISREG(status.st_mode)) kind = Kind::kRegularFile;
  if (S_ISCHR(status.st_mode)) kind = Kind::kCharacterDevice;
  if (S_ISBLK(status.st_mode)) kind = Kind::kBlockDevice;
  return {kind, static_cast<std::uint64_t>(status.st_dev),
          static_cast<std::uint64_t>(status.st_ino), static_cast<std::uint64_t>(status.st_rdev)};
}

FileIdentity FileIdentity::of_name(const char* path) {
  struct ::stat status {};
  return ::stat(path, &status) == 0 ? from_status(status) : FileIdentity{};
}

FileIdentity FileIdentity::of_descriptor(int descriptor) {
  struct ::stat status {};
  return ::fstat(descriptor, &status) == 0 ? from_status(status) : FileIdentity{};
}

FileIdentity FileIdentity::of_file(std::FILE* file) { return of_descriptor(::fileno(file)); }
#endif

bool same_file(const char* a, const char* b) {
  if (std::strcmp(a, b) == 0) return true;
  return FileIdentity::of_name(a) == FileIdentity::of_name(b);
}

bool feeds_back(const FileIdentity& written, const FileIdentity& read) {
  return written == read && !written.is_character_device();
}

}  // namespace platform
