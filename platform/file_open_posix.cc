#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor.h"
#include "platform/file_open.h"

namespace platform {

namespace {

constexpr int kFirstFreeDescriptor = 3;  // after standard input, output and error

int open_above_standard(const char* path, int flags, mode_t mode = 0666) {
  return above_standard(::open(path, flags | O_CLOEXEC, mode));
}

std::FILE* stream_on(int descriptor, const char* mode) {
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::fdopen(descriptor, mode);
  if (file == nullptr) ::close(descriptor);
  return file;
}

}  // namespace

int above_standard(int descriptor) {
  if (descriptor < 0 || descriptor >= kFirstFreeDescriptor) return descriptor;
  const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, kFirstFreeDescriptor);
  const int saved = errno;
  ::close(descriptor);
  errno = saved;
  return moved;
}

std::FILE* open_for_reading(const char* path) {
  return stream_on(open_above_standard(path, O_RDONLY), "rb");
}

OpenedForWriting open_for_writing(const char* path) {
  const int existing = open_above_standard(path, O_WRONLY);
  if (existing >= 0 || errno != ENOENT) return {stream_on(existing, "wb"), Origin::kExisting};
  // Created here, by that name, so that the run knows it made the file.
  int made = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const bool by_that_name = made >= 0;
  if (made < 0 && errno == EEXIST) {
    // Made by another program in the meantime, or the name is a link that
    // leads nowhere, which an exclusive create never follows.
    const int after_all = open_above_standard(path, O_WRONLY);
    if (after_all >= 0 || errno != ENOENT) return {stream_on(after_all, "wb"), Origin::kExisting};
    // The link's file is created where it leads, as the system follows it
    // (or refuses to, for a link of another user's in a directory that
    // others may write).
    made = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  }
  if (made < 0) return {};
  std::FILE* file = stream_on(above_standard(made), "wb");
  // A file that nothing but this open has seen, and that cannot be handed
  // over (the run is out of descriptors or memory), is gone again where its
  // name is its own; through a link, only the run's place for it could tell
  // where it is, and it is left, empty.
  if (file == nullptr) {
    if (by_that_name) (void)::unlink(path);
    return {};
  }
  return {file, by_that_name ? Origin::kCreated : Origin::kCreatedWhereLinked};
}

void remove_file(const char* path) { (void)::unlink(path); }

bool empty_file(std::FILE* file, const FileIdentity& identity) {
  // A file that could not be looked at is not taken on trust. O_TRUNC would
  // leave anything but a regular file alone as well.
  if (!identity.known()) return false;
  return !identity.is_regular_file() || ::ftruncate(::fileno(file), 0) == 0;
}

bool sync_file(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }

}  // namespace platform
