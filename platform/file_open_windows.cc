#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/file_open.h"
#include "platform/windows_api.h"
#include "platform/windows_names.h"

namespace platform {

// Windows gives a console program its standard handles apart from the C
// runtime's descriptors, so the C runtime's own opens do, by the file's
// UTF-16 name. An existing file is opened for update, which leaves its
// bytes alone until it is emptied; only a missing one is created.
std::FILE* open_for_reading(const char* path) { return _wfopen(wide_name(path).c_str(), L"rb"); }

OpenedForWriting open_for_writing(const char* path) {
  const std::wstring name = wide_name(path);
  if (std::FILE* existing = _wfopen(name.c_str(), L"r+b")) return {existing, Origin::kExisting};
  if (errno != ENOENT) return {};
  // Created here and nowhere else, so that the run knows it made it.
  const int made =
      _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (made < 0) {
    // Made by another program in the meantime: an existing file after all.
    if (errno == EEXIST) return {_wfopen(name.c_str(), L"r+b"), Origin::kExisting};
    return {};
  }
  std::FILE* file = _fdopen(made, "wb");
  if (file == nullptr) {
    _close(made);
    (void)_wremove(name.c_str());
    return {};
  }
  return {file, Origin::kCreated};
}

void remove_file(const char* path) { (void)_wremove(wide_name(path).c_str()); }

bool empty_file(std::FILE* file, const FileIdentity&) {
  // A device such as NUL has nothing to empty.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (GetFileType(handle) != FILE_TYPE_DISK) return true;
  return _chsize_s(_fileno(file), 0) == 0;
}

bool sync_file(std::FILE* file) { return _commit(_fileno(file)) == 0; }

}  // namespace platform
