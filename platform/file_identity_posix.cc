#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/file_identity.h"
#include "platform/file_open.h"

namespace platform {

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

namespace {

// A name cut at its last slash into its directory and its last part, both
// as strings of their own.
class SplitName {
 public:
  explicit SplitName(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length >= kPathSize) return;
    std::memcpy(directory_, path, length + 1);
    char* const slash = std::strrchr(directory_, '/');
    if (slash == nullptr) {
      part_ = path;
      std::memcpy(directory_, ".", 2);
      return;
    }
    part_ = path + (slash - directory_) + 1;
    // The root directory's last part follows its one slash.
    slash[slash == directory_ ? 1 : 0] = '\0';
  }

  // False for a name longer than any a tool opens.
  bool fits() const { return part_ != nullptr; }
  const char* directory() const { return directory_; }
  const char* part() const { return part_; }

 private:
  PathBuffer directory_;
  const char* part_ = nullptr;
};

}  // namespace

// A link as the last part is left to the open, as the names are: a
// dangling link to the output is known once the output is.
bool same_place(const char* a, const char* b) {
  const SplitName split_a(a);
  const SplitName split_b(b);
  return split_a.fits() && split_b.fits() && std::strcmp(split_a.part(), split_b.part()) == 0 &&
         FileIdentity::of_name(split_a.directory()) == FileIdentity::of_name(split_b.directory());
}

}  // namespace platform
