/*
 * Compares files by looked-up identity, falling back to where names would create them.
 */
#include "platform/file_identity.h"

#include <cstring>

namespace platform {

bool same_file(const char* a, const char* b) {
  if (std::strcmp(a, b) == 0) return true;
  const FileIdentity file_a = FileIdentity::of_name(a);
  const FileIdentity file_b = FileIdentity::of_name(b);
  // When just one is known, the comparison below gives false, as an unknown identity equals
  // nothing.
  if (!file_a.known() && !file_b.known()) return same_place(a, b);
  return file_a == file_b;
}

bool feeds_back(const FileIdentity& written, const FileIdentity& read) {
  return written == read && !written.is_character_device();
}

}  // namespace platform
