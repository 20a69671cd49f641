#include "platform/output_file.h"

#include <algorithm>

namespace platform {

OutputFile::Opened OutputFile::open(const char* path, Way way, Mode mode,
                                    std::initializer_list<FileIdentity> in_use) {
  abandon();
  if (!follow_links(path, path_)) return Opened::kNo;
  bool in_place = true;
  // Where there is no file yet, the new one takes the name only when whole.
  if (way == Way::kReplacing && no_file_at(path_)) {
    file_ = open_beside(path_, temporary_, in_place);
    if (file_ == nullptr && !in_place) return Opened::kNo;
    replacing_ = file_ != nullptr;
  }
  if (file_ == nullptr) {
    file_ = open_for_writing(path_, created_);
    if (file_ == nullptr) return Opened::kNo;
    if (way == Way::kReplacing && !created_) {
      std::FILE* beside = open_beside(path_, temporary_, in_place);
      if (beside == nullptr && !in_place) {
        abandon();
        return Opened::kNo;
      }
      if (beside != nullptr) {
        replaced_ = file_;
        replaced_identity_ = FileIdentity::of_file(replaced_);
        file_ = beside;
        replacing_ = true;
      }
    }
  }
  identity_ = FileIdentity::of_file(file_);
  // A file that cannot be looked at could be any of the run's inputs.
  if (!identity_.known() || (replaced_ != nullptr && !replaced_identity_.known())) {
    abandon();
    return Opened::kNo;
  }
  if (std::any_of(in_use.begin(), in_use.end(),
                  [this](const FileIdentity& other) { return holds(other); })) {
    abandon();
    return Opened::kInUse;
  }
  stream_.attach(file_, mode, identity_);
  return Opened::kYes;
}

bool OutputFile::empty() {
  if (file_ == nullptr) return false;
  return replacing_ || empty_file(file_, identity_);
}

bool OutputFile::commit() {
  if (file_ == nullptr) return false;
  bool written = stream_.close();
  // The new bytes on the disk before they take the old ones' name, so that
  // not even a crash of the system leaves the name with neither.
  if (replacing_ && written) written = sync_file(file_);
  if (std::fclose(file_) != 0) written = false;
  file_ = nullptr;
  if (replaced_ != nullptr) (void)std::fclose(replaced_);
  replaced_ = nullptr;
  if (replacing_) {
    if (written) {
      written = replace_with(temporary_, path_);
    } else {
      remove_temporary(temporary_);
    }
  }
  replacing_ = created_ = false;
  identity_ = replaced_identity_ = {};
  return written;
}

void OutputFile::abandon() {
  if (file_ == nullptr) return;
  stream_.detach();
  // Nothing was written, so closing has nothing to lose.
  (void)std::fclose(file_);
  file_ = nullptr;
  if (replaced_ != nullptr) (void)std::fclose(replaced_);
  replaced_ = nullptr;
  if (replacing_) remove_temporary(temporary_);
  if (created_) remove_created_file(path_, identity_);
  replacing_ = created_ = false;
  identity_ = replaced_identity_ = {};
}

}  // namespace platform
