#include "platform/output_file.h"

#include <algorithm>
#include <cstring>

namespace platform {

OutputFile::Opened OutputFile::open(const char* path, Way way, Mode mode,
                                    std::initializer_list<FileIdentity> in_use) {
  abandon();
  // No longer than any name the system opens.
  const std::size_t length = std::strlen(path);
  if (length >= kPathSize) return Opened::kNo;
  const OpenedForWriting opened = open_for_writing(path);
  if (opened.file == nullptr) return Opened::kNo;
  target_ = opened.file;
  origin_ = opened.origin;
  std::memcpy(path_, path, length + 1);
  target_identity_ = FileIdentity::of_file(target_);
  // A file that cannot be looked at could be any of the run's inputs; a
  // console would show the product and keep nothing of it.
  if (!target_identity_.known() || target_identity_.is_console()) {
    abandon();
    return Opened::kNo;
  }
  if (origin_ != Origin::kExisting || way == Way::kReplacing) {
    (void)place_.learn(target_, target_identity_);
  }
  if (way == Way::kReplacing) {
    switch (replacement_.begin(target_, target_identity_, place_, origin_)) {
      case Replacement::Begun::kFailed:
        abandon();
        return Opened::kNo;
      case Replacement::Begun::kInPlace:
        break;
      case Replacement::Begun::kYes:
        replacing_ = true;
        break;
    }
  }
  if (replacing_ && !replacement_.identity().known()) {
    abandon();
    return Opened::kNo;
  }
  if (std::any_of(in_use.begin(), in_use.end(),
                  [this](const FileIdentity& other) { return holds(other); })) {
    abandon();
    return Opened::kInUse;
  }
  mode_ = mode;
  return Opened::kYes;
}

OutStream* OutputFile::empty() {
  if (target_ == nullptr || writing_) return nullptr;
  if (!replacing_ && !empty_file(target_, target_identity_)) return nullptr;
  stream_.attach(stream_file(), mode_, replacing_ ? replacement_.identity() : target_identity_);
  writing_ = true;
  return &stream_;
}

bool OutputFile::commit() {
  if (target_ == nullptr) return false;
  if (!writing_) {
    abandon();
    return false;
  }
  bool written = stream_.close();
  if (replacing_) {
    // The old file, never written, is let go first: Windows replaces no
    // file that is open.
    (void)std::fclose(target_);
    target_ = nullptr;
    // The new bytes on the disk before they take the old ones' name, so
    // that not even a crash of the system leaves the name with neither.
    written = written && replacement_.take_place();
    if (!written) {
      replacement_.abandon();
      remove_created();
    }
  } else if (std::fclose(target_) != 0) {
    written = false;
  }
  target_ = nullptr;
  replacing_ = writing_ = false;
  place_.forget();
  target_identity_ = {};
  return written;
}

void OutputFile::abandon() {
  if (target_ == nullptr) return;
  stream_.detach();
  // Nothing was written, so closing has nothing to lose.
  replacement_.abandon();
  (void)std::fclose(target_);
  target_ = nullptr;
  remove_created();
  replacing_ = writing_ = false;
  place_.forget();
  target_identity_ = {};
}

void OutputFile::remove_created() {
  if (origin_ == Origin::kExisting) return;
  if (place_.known()) {
    place_.remove(target_identity_);
  } else if (origin_ == Origin::kCreated && !target_identity_.known()) {
    remove_file(path_);
  }
}

}  // namespace platform
