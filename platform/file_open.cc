#include "platform/file_open.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/signal_removal.h"
#include "platform/windows_api.h"
#include "platform/windows_names.h"

namespace platform {

namespace {

// Where the last part of `path` begins: after its last directory separator.
const char* last_part(const char* path) {
  const char* part = path;
  for (const char* at = path; *at != '\0'; ++at) {
#ifdef _WIN32
    if (*at == '\\' || *at == ':') part = at + 1;
#endif
    if (*at == '/') part = at + 1;
  }
  return part;
}

// Joins the pieces into `to`; false when they do not fit. A piece may be
// what `to` holds already, as the first piece.
bool join(PathBuffer& to, std::initializer_list<std::string_view> pieces) {
  std::size_t used = 0;
  for (const std::string_view piece : pieces) {
    if (piece.size() >= kPathSize - used) return false;
    std::memmove(to + used, piece.data(), piece.size());
    used += piece.size();
  }
  to[used] = '\0';
  return true;
}

// The name a new image of `path` is made under beside it: hidden, and
// telling which file it is the new version of, should a run that could not
// remove it (one killed outright) leave it behind.
bool name_beside(const char* path, PathBuffer& temporary) {
  const char* const part = last_part(path);
  const std::string_view directory(path, static_cast<std::size_t>(part - path));
  return join(temporary, {directory, ".", part, ".new"});
}

}  // namespace

#ifdef _WIN32
// Windows gives a console program its standard handles apart from the C
// runtime's descriptors, so the C runtime's own opens do, by the file's
// UTF-16 name. An existing file is opened for update, which leaves its
// bytes alone until it is emptied; only a missing one is created.
std::FILE* open_for_reading(const char* path) { return _wfopen(wide_name(path).c_str(), L"rb"); }

namespace {

// The file `name` leads to, its links followed, open for a look at its
// attributes alone; INVALID_HANDLE_VALUE where there is none.
HANDLE open_for_a_look(const std::wstring& name) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool follow_links(const char* path, PathBuffer& followed) {
  const HANDLE handle = open_for_a_look(wide_name(path));
  if (handle == INVALID_HANDLE_VALUE) return join(followed, {path});
  std::wstring final_path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, final_path.data(),
                                           static_cast<DWORD>(final_path.size()), 0);
  if (length >= final_path.size()) {
    final_path.resize(length);
    length = GetFinalPathNameByHandleW(handle, final_path.data(), length, 0);
  }
  CloseHandle(handle);
  if (length == 0 || length >= final_path.size()) return join(followed, {path});
  final_path.resize(length);
  // The path as a program gives it, without the prefix of the long form.
  if (final_path.starts_with(L"\\\\?\\UNC\\")) {
    final_path.replace(0, 8, L"\\\\");
  } else if (final_path.starts_with(L"\\\\?\\")) {
    final_path.erase(0, 4);
  }
  return join(followed, {utf8_of(final_path.c_str())});
}

bool no_file_at(const char* path) {
  struct _stat64 status {};
  return _wstat64(wide_name(path).c_str(), &status) != 0 && errno == ENOENT;
}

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

std::FILE* open_beside(const char* path, PathBuffer& temporary, bool& in_place) {
  in_place = true;
  // A device, or a file that other names show too, is written in place.
  const HANDLE old = open_for_a_look(wide_name(path));
  if (old != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION information{};
    const bool replaceable = GetFileType(old) == FILE_TYPE_DISK &&
                             GetFileInformationByHandle(old, &information) &&
                             (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                             information.nNumberOfLinks == 1;
    CloseHandle(old);
    if (!replaceable) return nullptr;
  }
  if (!name_beside(path, temporary)) return nullptr;
  int descriptor = _wopen(wide_name(temporary).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
  // A file of that name is another run's: a name of its own beside it.
  if (descriptor < 0 && errno == EEXIST && join(temporary, {temporary, "-XXXXXX"}) &&
      _mktemp_s(temporary, std::strlen(temporary) + 1) == 0) {
    descriptor = _wopen(wide_name(temporary).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                        _S_IREAD | _S_IWRITE);
  }
  if (descriptor < 0) {
    in_place = errno == EACCES || errno == EROFS;
    return nullptr;
  }
  in_place = false;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) {
    _close(descriptor);
    remove_temporary(temporary);
  }
  return file;
}

bool replace_with(const char* temporary, const char* path) {
  if (MoveFileExW(wide_name(temporary).c_str(), wide_name(path).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  remove_temporary(temporary);
  return false;
}

void remove_temporary(const char* temporary) { (void)_wremove(wide_name(temporary).c_str()); }

bool sync_file(std::FILE* file) { return _commit(_fileno(file)) == 0; }
#else
namespace {

constexpr int kFirstFreeDescriptor = 3;  // after standard input, output and error
// As many links as the system itself follows in one name.
constexpr int kMostLinks = 40;

// `descriptor`, moved above the standard three if it took the place of a
// closed one; -1 if that fails, and then it is closed.
int above_standard(int descriptor) {
  if (descriptor < 0 || descriptor >= kFirstFreeDescriptor) return descriptor;
  const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, kFirstFreeDescriptor);
  const int saved = errno;
  ::close(descriptor);
  errno = saved;
  return moved;
}

int open_above_standard(const char* path, int flags, mode_t mode = 0666) {
  return above_standard(::open(path, flags | O_CLOEXEC, mode));
}

std::FILE* stream_on(int descriptor, const char* mode) {
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::fdopen(descriptor, mode);
  if (file == nullptr) ::close(descriptor);
  return file;
}

// A file created by this run, which nothing but the run has seen: gone
// again, unless it is the run's to keep.
std::FILE* keep_or_remove(const char* path, std::FILE* file) {
  if (file == nullptr) (void)::unlink(path);
  return file;
}

// True when `error`, from creating a file, says that the directory takes no
// new file from this run (it may not write there, or its file system is
// read-only, or the name is too long for it), where an existing file may
// still be written in place.
bool directory_takes_no_file(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG;
}

// The permission bits that a new file of the run gets: those the process's
// file mode mask leaves of the usual ones.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  (void)::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::FILE* open_for_reading(const char* path) {
  return stream_on(open_above_standard(path, O_RDONLY), "rb");
}

bool follow_links(const char* path, PathBuffer& followed) {
  if (!join(followed, {path})) return false;
  for (int links = 0; links < kMostLinks; ++links) {
    struct ::stat status {};
    if (::lstat(followed, &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    PathBuffer target;
    const ssize_t length = ::readlink(followed, target, sizeof target - 1);
    if (length < 0) return true;
    target[length] = '\0';
    if (target[0] == '/') {
      if (!join(followed, {target})) return false;
    } else {
      // Relative to the directory that holds the link.
      const char* const part = last_part(followed);
      const auto directory = static_cast<std::size_t>(part - followed);
      const auto length_of_target = static_cast<std::size_t>(length);
      if (directory + length_of_target >= kPathSize) return false;
      std::memcpy(followed + directory, target, length_of_target + 1);
    }
  }
  return false;
}

bool no_file_at(const char* path) {
  struct ::stat status {};
  return ::stat(path, &status) != 0 && errno == ENOENT;
}

std::FILE* open_for_writing(const char* path, bool& created) {
  created = false;
  int descriptor = open_above_standard(path, O_WRONLY);
  if (descriptor >= 0 || errno != ENOENT) return stream_on(descriptor, "wb");
  // Created here and nowhere else, so that the run knows it made it.
  const int made = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (made < 0) {
    // Made by another program in the meantime: an existing file after all.
    if (errno == EEXIST) return stream_on(open_above_standard(path, O_WRONLY), "wb");
    return nullptr;
  }
  created = true;
  std::FILE* file = keep_or_remove(path, stream_on(above_standard(made), "wb"));
  if (file == nullptr) created = false;
  return file;
}

bool empty_file(std::FILE* file, const FileIdentity& identity) {
  // A file that could not be looked at is not taken on trust. O_TRUNC would
  // leave anything but a regular file alone as well.
  if (!identity.known()) return false;
  return !identity.is_regular_file() || ::ftruncate(::fileno(file), 0) == 0;
}

void remove_created_file(const char* path, const FileIdentity& identity) {
  // One the run could not look at is known by its name alone.
  if (!identity.known() || FileIdentity::of_name(path) == identity) (void)::unlink(path);
}

std::FILE* open_beside(const char* path, PathBuffer& temporary, bool& in_place) {
  in_place = true;
  struct ::stat old {};
  const bool exists = ::stat(path, &old) == 0;
  if (!exists && errno != ENOENT) return nullptr;
  if (exists && (!S_ISREG(old.st_mode) || old.st_nlink != 1)) return nullptr;
  if (!name_beside(path, temporary)) return nullptr;
  const mode_t mode = exists ? (old.st_mode & 07777) : new_file_mode();
  // Only this run's own new file is ever written: one of that name that
  // exists already is another run's, or one that a run killed outright
  // left, and the new file takes a name of its own beside it.
  int made = ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (made < 0 && errno == EEXIST && join(temporary, {temporary, "-XXXXXX"})) {
    made = ::mkostemp(temporary, O_CLOEXEC);
  }
  if (made < 0) {
    in_place = directory_takes_no_file(errno);
    return nullptr;
  }
  in_place = false;
  remove_on_signal(temporary);
  const int descriptor = above_standard(made);
  if (descriptor < 0) {
    remove_temporary(temporary);
    return nullptr;
  }
  // The owner and group of the old file where the run may give them (root's
  // may; a user may give a group he is in), else the run's own; then the
  // permission bits of the old file, not those the mask would leave of them.
  if (exists && ::fchown(descriptor, old.st_uid, old.st_gid) != 0 &&
      ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Neither is the run's to give: the new file stays the run's user's.
  }
  if (::fchmod(descriptor, mode) != 0) {
    ::close(descriptor);
    remove_temporary(temporary);
    return nullptr;
  }
  std::FILE* file = stream_on(descriptor, "wb");
  if (file == nullptr) remove_temporary(temporary);
  return file;
}

bool replace_with(const char* temporary, const char* path) {
  const bool replaced = ::rename(temporary, path) == 0;
  if (!replaced) {
    remove_temporary(temporary);
  } else {
    forget_removal_on_signal();
  }
  return replaced;
}

void remove_temporary(const char* temporary) {
  (void)::unlink(temporary);
  forget_removal_on_signal();
}

bool sync_file(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }
#endif

}  // namespace platform
