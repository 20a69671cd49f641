/*
 * Checks a stream's identity against those of files through feeds_back().
 */
#include "platform/console_refusal.h"

#include <algorithm>

namespace platform {

bool writes_into(const OutStream& stream, std::initializer_list<FileIdentity> files) {
  // False for an empty list or unknown identities.
  return std::any_of(files.begin(), files.end(),
                     [&](const FileIdentity& file) { return feeds_back(stream.identity(), file); });
}

}  // namespace platform
