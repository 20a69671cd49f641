#pragma once

#include <cstddef>

// What a file carries besides its bytes, its permission bits and its owner:
// its extended attributes, and its access control list, which the system
// keeps as one of them. A POSIX piece, for the new file that replaces an
// output (replacement.h); a host whose files carry no such attributes
// copies none.

namespace platform {

// Room for the names of a file's attributes and for one attribute's value:
// as much as the system lets a file carry.
struct AttributeRoom {
  static constexpr std::size_t kNamesSize = 64 * 1024;
  static constexpr std::size_t kValueSize = 64 * 1024;
  char names[kNamesSize];
  char value[kValueSize];
};

// Gives the file open as `to`, just made, the extended attributes of the
// file open as `from`, and no others (none that the directory gave it as a
// new file, such as an access control list from its default one): false
// where one of them could not be given or taken away. A file system that
// keeps no such attributes has none to give.
bool copy_attributes(int from, int to, AttributeRoom& room);

}  // namespace platform
