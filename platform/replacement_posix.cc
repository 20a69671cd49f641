#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/descriptor.h"
#include "platform/replacement.h"
#include "platform/signal_removal.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

// True when `error`, from creating a file, says that the directory takes no
// new file from this run (it may not write there, or its file system is
// read-only), where the existing file may still be written in place.
bool directory_takes_no_file(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// The longest name the directory open as `directory` takes.
std::size_t longest_name(int directory) {
  const long longest = ::fpathconf(directory, _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// Makes the file `name` in `directory`, for this run alone: where a file of
// that name exists already, under a name of its own made from it, with the
// X's of kUniqueEnding changed until one is free, as mkstemp does (which
// takes no directory).
int make_new_file(int directory, PathBuffer& name) {
  int made = ::openat(directory, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (made >= 0 || errno != EEXIST) return made;
  const std::size_t length = std::strlen(name);
  std::memcpy(name + length, kUniqueEnding, sizeof kUniqueEnding);
  char* const letters = name + length + 1;
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  struct ::timespec now {};
  (void)::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t state =
      static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(::getpid()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = 0; i < sizeof kUniqueEnding - 2; ++i) {
      // One step of a 64-bit linear congruential generator, its high bits.
      state = state * 6364136223846793005u + 1442695040888963407u;
      letters[i] = kLetters[(state >> 33) % (sizeof kLetters - 1)];
    }
    made = ::openat(directory, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made >= 0 || errno != EEXIST) return made;
  }
  return -1;
}

}  // namespace

Replacement::Begun Replacement::begin(std::FILE* old, const FileIdentity& old_identity,
                                      const FilePlace& place, Origin origin) {
  abandon();
  if (!old_identity.is_regular_file() || old_identity.names() != 1 || !place.known()) {
    return Begun::kInPlace;
  }
  const int directory = place.directory();
  const TemporaryName temporary(place.name(), longest_name(directory));
  if (!temporary.fits()) return Begun::kInPlace;
  std::memcpy(temporary_, temporary.text(), std::strlen(temporary.text()) + 1);
  struct ::stat old_status {};
  if (::fstat(::fileno(old), &old_status) != 0) return Begun::kFailed;
  int made = -1;
  {
    // Made and armed for removal as one step: no signal finds the new file
    // made and not yet the handler's to remove.
    const SignalsHeldOff held;
    made = above_standard(make_new_file(directory, temporary_));
    if (made < 0) {
      return directory_takes_no_file(errno) ? Begun::kInPlace : Begun::kFailed;
    }
    struct ::stat status {};
    if (::fstat(made, &status) != 0) {
      // Not to be told from another file now: known by the name this run
      // made, which nothing but the run has seen.
      ::close(made);
      (void)::unlinkat(directory, temporary_, 0);
      return Begun::kFailed;
    }
    identity_ = FileIdentity::of_status(status);
    remove_on_signal(Removal::kNewFile, directory, temporary_, status);
    if (origin != Origin::kExisting) {
      remove_on_signal(Removal::kCreatedOutput, directory, place.name(), old_status);
    }
  }
  place_ = &place;
  old_identity_ = old_identity;
  // The owner and group of the old file where the run may give them (root's
  // may; a user may give a group he is in), else the run's own; then what
  // the old file carries besides, then its permission bits (which a change
  // of owner clears of set-user and set-group), not those the mask leaves.
  if (::fchown(made, old_status.st_uid, old_status.st_gid) != 0 &&
      ::fchown(made, static_cast<uid_t>(-1), old_status.st_gid) != 0) {
    // Neither is the run's to give: the new file stays the run's user's.
  }
  Begun begun = Begun::kYes;
  if (!copy_attributes(::fileno(old), made, attributes_)) {
    // Never a new file without the access control list or an attribute of
    // the old one: the old one is written in place, and keeps them.
    begun = Begun::kInPlace;
  } else if (::fchmod(made, old_status.st_mode & 07777) != 0) {
    begun = Begun::kFailed;
  } else {
    file_ = ::fdopen(made, "wb");
    if (file_ == nullptr) begun = Begun::kFailed;
  }
  if (file_ == nullptr) {
    ::close(made);
    abandon();
  }
  return begun;
}

bool Replacement::put_in_place() {
  const int directory = place_->directory();
  const SignalsHeldOff held;
  // Disarmed before the rename: a signal the rename leaves for later must
  // not remove what took the new file's name meanwhile.
  forget_removal_on_signal(Removal::kNewFile);
  forget_removal_on_signal(Removal::kCreatedOutput);
  struct ::stat status {};
  const bool placed = ::fstatat(directory, place_->name(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                      FileIdentity::of_status(status) == old_identity_ &&
                      ::renameat(directory, temporary_, directory, place_->name()) == 0;
  if (!placed) remove_new_file();
  return placed;
}

void Replacement::remove_new_file() {
  const SignalsHeldOff held;
  forget_removal_on_signal(Removal::kNewFile);
  forget_removal_on_signal(Removal::kCreatedOutput);
  struct ::stat status {};
  if (::fstatat(place_->directory(), temporary_, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      FileIdentity::of_status(status) == identity_) {
    (void)::unlinkat(place_->directory(), temporary_, 0);
  }
}

}  // namespace platform
