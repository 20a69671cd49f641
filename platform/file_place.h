#pragma once

#include <cstdio>

#include "platform/file_identity.h"
#include "platform/file_open.h"

namespace platform {

// Where an open file is: the directory that holds it and its name there, as
// the system tells them from the open file itself (on Linux its descriptor,
// on Windows its handle), never worked out from the name it was opened by.
// So no link is followed but by the system as it opened the file, and a new
// file made at this place, or a removal there, reaches the directory of the
// file the run has open and no other. A place is known only while its name
// still leads to that same file.
class FilePlace {
 public:
  FilePlace() = default;
  ~FilePlace() { forget(); }
  FilePlace(const FilePlace&) = delete;
  FilePlace& operator=(const FilePlace&) = delete;

  // Learns where `file`, open and known as `identity`, is; false, with no
  // place, where the system does not tell it, where the file has no name (it
  // was removed while open) or where the name it tells leads elsewhere now.
  bool learn(std::FILE* file, const FileIdentity& identity);
  bool known() const { return known_; }

  // Removes the file at this place while it is still `identity`: another
  // program may have put a file of its own there since. Then forgets the
  // place.
  void remove(const FileIdentity& identity);
  void forget();

  // The directory, held open, where the host can hold one (POSIX); -1
  // elsewhere.
  int directory() const { return directory_; }
  // The file's name in that directory; where the host holds no directory
  // open (Windows), the whole path of the file, which names its directory.
  const char* name() const { return name_; }

 private:
  bool known_ = false;
  int directory_ = -1;
  // Set when a place is learnt; left as it is before, so that a run that
  // learns none touches no page of it.
  PathBuffer name_;
};

}  // namespace platform
