#include "platform/file_open.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/windows_api.h"
#include "platform/windows_names.h"

namespace platform {

#ifdef _WIN32
// Windows gives a console program its standard handles apart from the C
// runtime's descriptors, so the C runtime's own opens do, by the file's
// UTF-16 name. An existing file is opened for update, which leaves its
// bytes alone until it is emptied; only a missing one is created.
std::FILE* open_for_reading(const char* path) { return _wfopen(wide_name(path).c_str(), L"rb"); }

std::FILE* open_for_writing(const char* path, bool& created) {
  created = false;
  const std::wstring name = wide_name(path);
  if (std::FILE* existing = _wfopen(name.c_str(), L"r+b")) return existing;
  if (errno != ENOENT) return nullptr;
  std::FILE* file = _wfopen(name.c_str(), L"wb");
  created = file != nullptr;
  return file;
}

bool empty_file(std::FILE* file, const FileIdentity&) {
  // A device such as NUL or CON has nothing to empty.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (GetFileType(handle) != FILE_TYPE_DISK) return true;
  return _chsize_s(_fileno(file), 0) == 0;
}

void remove_created_file(const char* path, const FileIdentity& identity) {
  // Only the file this run created, should the name lead elsewhere by now.
  if (FileIdentity::of_name(path) == identity) (void)_wremove(wide_name(path).c_str());
}
#else
namespace {

constexpr int kFirstFreeDescriptor = 3;  // after standard input, output and error

// The descriptor that open(2) gives, moved above the standard three if it
// took the place of a closed one.
int open_above_standard(const char* path, int flags) {
  const int opened = ::open(path, flags | O_CLOEXEC, 0666);
  if (opened < 0 || opened >= kFirstFreeDescriptor) return opened;
  const int moved = ::fcntl(opened, F_DUPFD_CLOEXEC, kFirstFreeDescriptor);
  const int saved = errno;
  ::close(opened);
  errno = saved;
  return moved;
}

std::FILE* stream_on(int descriptor, const char* mode) {
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::fdopen(descriptor, mode);
  if (file == nullptr) ::close(descriptor);
  return file;
}

}  // namespace

std::FILE* open_for_reading(const char* path) {
  return stream_on(open_above_standard(path, O_RDONLY), "rb");
}

std::FILE* open_for_writing(const char* path, bool& created) {
  created = false;
  int descriptor = open_above_standard(path, O_WRONLY);
  if (descriptor < 0 && errno == ENOENT) {
    descriptor = open_above_standard(path, O_WRONLY | O_CREAT);
    created = descriptor >= 0;
  }
  return stream_on(descriptor, "wb");
}

bool empty_file(std::FILE* file, const FileIdentity& identity) {
  // A file that could not be looked at is not taken on trust. O_TRUNC would
  // leave anything but a regular file alone as well.
  if (!identity.known()) return false;
  return !identity.is_regular_file() || ::ftruncate(::fileno(file), 0) == 0;
}

void remove_created_file(const char* path, const FileIdentity& identity) {
  struct ::stat status {};
  if (::stat(path, &status) != 0 || status.st_size != 0) return;
  if (FileIdentity::of_name(path) == identity) (void)::unlink(path);
}
#endif

}  // namespace platform
