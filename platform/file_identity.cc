#include "platform/file_identity.h"

#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/stat.h>
#endif

#include "platform/file_open.h"
#include "platform/windows_api.h"
#include "platform/windows_names.h"

namespace platform {

#ifdef _WIN32
namespace {

// The full path of `name` as Windows makes it (the current directory and
// drive put in, . and .. taken out); false when it has none.
bool full_path_of(const std::wstring& name, std::wstring& full) {
  const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  full.assign(needed, L'\0');
  if (needed == 0 || GetFullPathNameW(name.c_str(), needed, full.data(), nullptr) >= needed) {
    return false;
  }
  full.resize(needed - 1);
  return true;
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
  std::wstring full;
  if (!full_path_of(name, full)) return {};
  if (full.starts_with(L"\\\\.\\")) return FileIdentity(Kind::kOther);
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
#else
FileIdentity FileIdentity::of_status(const struct ::stat& status) {
  Kind kind = Kind::kOther;
  if (S_ISREG(status.st_mode)) kind = Kind::kRegularFile;
  if (S_ISCHR(status.st_mode)) kind = Kind::kCharacterDevice;
  if (S_ISBLK(status.st_mode)) kind = Kind::kBlockDevice;
  return {kind, static_cast<std::uint64_t>(status.st_dev),
          static_cast<std::uint64_t>(status.st_ino), static_cast<std::uint64_t>(status.st_rdev),
          static_cast<std::uint64_t>(status.st_nlink)};
}

FileIdentity FileIdentity::of_name(const char* path) {
  struct ::stat status {};
  return ::stat(path, &status) == 0 ? of_status(status) : FileIdentity{};
}

FileIdentity FileIdentity::of_descriptor(int descriptor) {
  struct ::stat status {};
  return ::fstat(descriptor, &status) == 0 ? of_status(status) : FileIdentity{};
}

FileIdentity FileIdentity::of_file(std::FILE* file) { return of_descriptor(::fileno(file)); }
#endif

namespace {

#ifdef _WIN32
// The full path of `name` (full_path_of()), cut into its directory and its
// last part.
bool split_full_path(const char* name, std::wstring& directory, std::wstring& part) {
  std::wstring full;
  if (!full_path_of(wide_name(name), full)) return false;
  const std::size_t separator = full.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return false;
  directory = full.substr(0, separator + 1);
  part = full.substr(separator + 1);
  return true;
}

// True when the names `a` and `b` of two files that do not exist (yet) lead
// to one place: the same name, in any letter case, in the same directory,
// which creating either of them would make one file.
bool same_place(const char* a, const char* b) {
  std::wstring directory_a, part_a, directory_b, part_b;
  if (!split_full_path(a, directory_a, part_a) || !split_full_path(b, directory_b, part_b)) {
    return false;
  }
  return CompareStringOrdinal(part_a.c_str(), -1, part_b.c_str(), -1, TRUE) == CSTR_EQUAL &&
         FileIdentity::of_name(utf8_of(directory_a.c_str()).c_str()) ==
             FileIdentity::of_name(utf8_of(directory_b.c_str()).c_str());
}
#else
// True when the names `a` and `b` of two files that do not exist (yet) lead
// to one place: the same last part in the same directory, which creating
// either of them would make one file. The directories are looked up as the
// system resolves them; a link as the last part is left to the open, as the
// names are (a dangling link to the output is known once the output is).
bool same_place(const char* a, const char* b) {
  // Cut at its last slash into its directory and its last part; false when
  // it is longer than any name a tool opens.
  auto split = [](const char* path, char* directory, const char*& part) {
    const std::size_t length = std::strlen(path);
    if (length >= kPathSize) return false;
    std::memcpy(directory, path, length + 1);
    char* const slash = std::strrchr(directory, '/');
    if (slash == nullptr) {
      part = path;
      std::memcpy(directory, ".", 2);
      return true;
    }
    part = path + (slash - directory) + 1;
    // The root directory's last part follows its one slash.
    slash[slash == directory ? 1 : 0] = '\0';
    return true;
  };
  PathBuffer directory_a;
  PathBuffer directory_b;
  const char* part_a = nullptr;
  const char* part_b = nullptr;
  return split(a, directory_a, part_a) && split(b, directory_b, part_b) &&
         std::strcmp(part_a, part_b) == 0 &&
         FileIdentity::of_name(directory_a) == FileIdentity::of_name(directory_b);
}
#endif

}  // namespace

bool same_file(const char* a, const char* b) {
  if (std::strcmp(a, b) == 0) return true;
  const FileIdentity file_a = FileIdentity::of_name(a);
  const FileIdentity file_b = FileIdentity::of_name(b);
  if (!file_a.known() && !file_b.known()) return same_place(a, b);
  return file_a == file_b;
}

bool feeds_back(const FileIdentity& written, const FileIdentity& read) {
  return written == read && !written.is_character_device();
}

}  // namespace platform
