#include "platform/file_identity.h"

#include <cstdio>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <filesystem>
#include <string>
#include <system_error>
#else
#include <sys/stat.h>
#endif

#include "platform/file_open.h"
#include "platform/windows_api.h"

namespace platform {

#ifdef _WIN32
namespace {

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

}  // namespace
#endif

#ifdef _WIN32
FileIdentity FileIdentity::of_name(const char*) { return {}; }
FileIdentity FileIdentity::of_descriptor(int) { return {}; }
FileIdentity FileIdentity::of_file(std::FILE*) { return {}; }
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

#ifndef _WIN32
namespace {

// True when the names `a` and `b` of two files that do not exist (yet) lead
// to one place, once their links are followed: the same name in the same
// directory, which creating either of them would make one file.
bool same_place(const char* a, const char* b) {
  PathBuffer followed_a;
  PathBuffer followed_b;
  if (!follow_links(a, followed_a) || !follow_links(b, followed_b)) return false;
  auto split = [](PathBuffer& path) {
    char* const slash = std::strrchr(path, '/');
    if (slash == nullptr) return std::pair<const char*, const char*>{".", path};
    // The root directory's last part follows its one slash.
    if (slash == path) return std::pair<const char*, const char*>{"/", path + 1};
    *slash = '\0';
    return std::pair<const char*, const char*>{path, slash + 1};
  };
  const auto [directory_a, part_a] = split(followed_a);
  const auto [directory_b, part_b] = split(followed_b);
  return std::strcmp(part_a, part_b) == 0 &&
         FileIdentity::of_name(directory_a) == FileIdentity::of_name(directory_b);
}

}  // namespace
#endif

bool same_file(const char* a, const char* b) {
  if (std::strcmp(a, b) == 0) return true;
#ifdef _WIN32
  // The file system's own identity of the two files, never the strings.
  std::error_code error;
  const bool same = std::filesystem::equivalent(file_name(a), file_name(b), error);
  return !error && same;
#else
  const FileIdentity file_a = FileIdentity::of_name(a);
  const FileIdentity file_b = FileIdentity::of_name(b);
  if (!file_a.known() && !file_b.known()) return same_place(a, b);
  return file_a == file_b;
#endif
}

bool feeds_back(const FileIdentity& written, const FileIdentity& read) {
  return written == read && !written.is_character_device();
}

}  // namespace platform
