#pragma once

#include <cstddef>

#include "platform/file_open.h"

namespace platform {

// The name under which the new version of a file is made beside it, in its
// directory, until it takes the file's place: hidden, and telling which file
// it is the new version of, should a run killed outright leave it behind.
// For the file `name` (its last part alone) that is ".NAME.new"; where a file
// of that name exists already (another run's, or one a run killed outright
// left), the new file takes ".NAME.new" and kUniqueEnding, whose X's the
// host makes unique. A name too long for the two to fit in `longest`
// characters (the longest name its directory takes) is cut, at a whole
// character, until they do: a new file is never refused for the length of
// the name it is the new version of.
class TemporaryName {
 public:
  TemporaryName(const char* name, std::size_t longest);

  // False where not even a cut name fits (a directory of names shorter
  // than the two endings).
  bool fits() const { return fits_; }
  const char* text() const { return text_; }

 private:
  bool fits_ = false;
  PathBuffer text_;
};

// The ending that a second temporary name beside the same file adds.
inline constexpr char kUniqueEnding[] = "-XXXXXX";

}  // namespace platform
