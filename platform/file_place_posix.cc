#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/descriptor.h"
#include "platform/file_place.h"

namespace platform {

namespace {

// Where the system tells what an open descriptor is: a link whose text is
// the file's path, as the system reached it.
constexpr char kDescriptorLinks[] = "/proc/self/fd/";

}  // namespace

bool FilePlace::learn(std::FILE* file, const FileIdentity& identity) {
  forget();
  if (!identity.known() || identity.names() == 0) return false;
  char descriptor_link[sizeof kDescriptorLinks + 12];
  (void)std::snprintf(descriptor_link, sizeof descriptor_link, "%s%d", kDescriptorLinks,
                      ::fileno(file));
  PathBuffer told;
  const ssize_t length = ::readlink(descriptor_link, told, sizeof told - 1);
  if (length <= 0 || told[0] != '/') return false;
  told[length] = '\0';
  char* const slash = std::strrchr(told, '/');
  // The name and its NUL.
  std::memcpy(name_, slash + 1, static_cast<std::size_t>(told + length - slash));
  // The root directory's files follow its one slash.
  slash[slash == told ? 1 : 0] = '\0';
  directory_ = above_standard(::open(told, O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directory_ < 0) return false;
  known_ = true;
  // The name, looked up now in the directory held open, must lead to the
  // file itself: the path told is the one it had when the system opened it.
  struct ::stat status {};
  if (::fstatat(directory_, name_, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
      !(FileIdentity::of_status(status) == identity)) {
    forget();
  }
  return known_;
}

void FilePlace::remove(const FileIdentity& identity) {
  struct ::stat status {};
  if (known_ && ::fstatat(directory_, name_, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      FileIdentity::of_status(status) == identity) {
    (void)::unlinkat(directory_, name_, 0);
  }
  forget();
}

void FilePlace::forget() {
  if (directory_ >= 0) ::close(directory_);
  directory_ = -1;
  known_ = false;
}

}  // namespace platform
