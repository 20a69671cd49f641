#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/replacement.h"
#include "platform/temporary_name.h"
#include "platform/windows_api.h"
#include "platform/windows_names.h"

namespace platform {

namespace {

// The longest name a folder takes, in UTF-16 units; a name of UTF-8 bytes
// that fits this many takes no more units.
constexpr std::size_t kLongestName = 255;

int make_new_file(const std::wstring& name) {
  return _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

// True when the new file `name` that this run made, known as `identity`, is
// still that file: one that could not be looked at when it was made is
// known by the name the run made alone.
bool is_own(const char* name, const FileIdentity& identity) {
  return !identity.known() || FileIdentity::of_name(name) == identity;
}

}  // namespace

Replacement::Begun Replacement::begin(std::FILE*, const FileIdentity& old_identity,
                                      const FilePlace& place, Origin) {
  abandon();
  if (!old_identity.is_regular_file() || old_identity.names() != 1 || !place.known()) {
    return Begun::kInPlace;
  }
  // The place's name is the file's whole path: its folder ends at the last
  // separator.
  const std::string_view whole(place.name());
  const std::size_t folder_end = whole.find_last_of('\\') + 1;
  const TemporaryName part(place.name() + folder_end, kLongestName);
  const std::size_t part_length = std::strlen(part.text());
  if (!part.fits() || folder_end + part_length + sizeof kUniqueEnding > kPathSize) {
    return Begun::kInPlace;
  }
  whole.copy(temporary_, folder_end);
  std::memcpy(temporary_ + folder_end, part.text(), part_length + 1);
  std::wstring name = wide_name(temporary_);
  int made = make_new_file(name);
  // A file of that name is another run's: a name of its own beside it.
  if (made < 0 && errno == EEXIST) {
    name += utf16_of<wchar_t>(kUniqueEnding);
    if (_wmktemp_s(name.data(), name.size() + 1) == 0) made = make_new_file(name);
  }
  if (made < 0) return errno == EACCES || errno == EROFS ? Begun::kInPlace : Begun::kFailed;
  const std::string made_name = utf8_of(name.c_str());
  made_name.copy(temporary_, made_name.size());
  temporary_[made_name.size()] = '\0';
  file_ = _fdopen(made, "wb");
  if (file_ == nullptr) {
    _close(made);
    (void)_wremove(name.c_str());
    return Begun::kFailed;
  }
  identity_ = FileIdentity::of_file(file_);
  place_ = &place;
  old_identity_ = old_identity;
  return Begun::kYes;
}

bool Replacement::put_in_place() {
  const std::wstring replaced = wide_name(place_->name());
  const std::wstring replacement = wide_name(temporary_);
  // The old file's security and attributes go to the new one with its
  // name; an error in giving them fails the step.
  bool placed = FileIdentity::of_name(place_->name()) == old_identity_;
  if (placed &&
      !ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, 0, nullptr, nullptr)) {
    // Without a backup name, this error leaves the old file gone and the
    // new one whole under its own name, which then takes the place.
    placed = GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
             MoveFileExW(replacement.c_str(), replaced.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
  if (!placed) remove_new_file();
  return placed;
}

void Replacement::remove_new_file() {
  if (is_own(temporary_, identity_)) (void)_wremove(wide_name(temporary_).c_str());
}

}  // namespace platform
