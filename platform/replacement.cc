#include "platform/replacement.h"

namespace platform {

bool Replacement::take_place() {
  if (file_ == nullptr) return false;
  bool written = sync_file(file_);
  if (std::fclose(file_) != 0) written = false;
  file_ = nullptr;
  bool placed = false;
  if (written) {
    placed = put_in_place();
  } else {
    remove_new_file();
  }
  place_ = nullptr;
  return placed;
}

void Replacement::abandon() {
  if (file_ != nullptr) (void)std::fclose(file_);
  file_ = nullptr;
  if (place_ != nullptr) remove_new_file();
  place_ = nullptr;
}

}  // namespace platform
