#include <sys/xattr.h>

#include <cerrno>
#include <cstring>

#include "platform/file_attributes.h"

namespace platform {

namespace {

// The names of the file open as `descriptor`, one after the other, each
// ended by a NUL, in `names`: their length, or -1 if the file tells none. A
// file system without attributes has none.
ssize_t names_of(int descriptor, char* names, std::size_t size) {
  const ssize_t length = ::flistxattr(descriptor, names, size);
  if (length < 0 && (errno == ENOTSUP || errno == ENOSYS)) return 0;
  return length;
}

bool is_among(const char* name, const char* names, ssize_t length) {
  for (const char* at = names; at < names + length; at += std::strlen(at) + 1) {
    if (std::strcmp(at, name) == 0) return true;
  }
  return false;
}

}  // namespace

bool copy_attributes(int from, int to, AttributeRoom& room) {
  const ssize_t wanted = names_of(from, room.names, sizeof room.names);
  if (wanted < 0) return false;
  // What the new file was given that the old one lacks goes first; the
  // value's room holds the new file's names meanwhile.
  const ssize_t given = names_of(to, room.value, sizeof room.value);
  if (given < 0) return false;
  for (const char* name = room.value; name < room.value + given; name += std::strlen(name) + 1) {
    if (!is_among(name, room.names, wanted) && ::fremovexattr(to, name) != 0 && errno != ENODATA) {
      return false;
    }
  }
  for (const char* name = room.names; name < room.names + wanted; name += std::strlen(name) + 1) {
    const ssize_t length = ::fgetxattr(from, name, room.value, sizeof room.value);
    if (length < 0) {
      // Removed from the old file meanwhile: nothing to keep.
      if (errno == ENODATA) continue;
      return false;
    }
    if (::fsetxattr(to, name, room.value, static_cast<std::size_t>(length), 0) != 0) return false;
  }
  return true;
}

}  // namespace platform
