#include "platform/file_open.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {

#ifdef _WIN32
// Windows gives a console program its standard handles apart from the C
// runtime's descriptors, and a file is known by its name alone there: the
// C runtime's own opens do. Its "wb" empties at once, so nothing is left to
// empty later.
std::FILE* open_for_reading(const char* path) { return std::fopen(path, "rb"); }
std::FILE* open_for_writing(const char* path) { return std::fopen(path, "wb"); }
bool empty_file(std::FILE*, const FileIdentity&) { return true; }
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

std::FILE* open_for_writing(const char* path) {
  return stream_on(open_above_standard(path, O_WRONLY | O_CREAT), "wb");
}

bool empty_file(std::FILE* file, const FileIdentity& identity) {
  // A file that could not be looked at is not taken on trust. O_TRUNC would
  // leave anything but a regular file alone as well.
  if (!identity.known()) return false;
  return !identity.is_regular_file() || ::ftruncate(::fileno(file), 0) == 0;
}
#endif

}  // namespace platform
