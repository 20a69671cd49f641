#pragma once

#include <cstdio>

#include "platform/file_attributes.h"
#include "platform/file_identity.h"
#include "platform/file_open.h"
#include "platform/file_place.h"

namespace platform {

// A new file written beside an output, in its directory, that takes the
// output's place in one step once it is whole, so that a run that fails at
// any step (a full disk, a signal) leaves every byte of the old file. The
// new file keeps what the old one carried: its permission bits, its owner
// and group where the run may give them, its access control list and its
// extended attributes (on Windows, its security and attributes, given at the
// replacement). Until it has taken the place, or is abandoned, a signal that
// ends the run removes it.
class Replacement {
 public:
  enum class Begun {
    kYes,
    // The output is not to be replaced so, and is written in place: it is
    // not a regular file (a device, a FIFO), it has other names that would
    // still show the old bytes or none at all, the system tells no place
    // for it, its directory takes no new file from this run, or what it
    // carries cannot be given to a new one.
    kInPlace,
    // The new file could not be made; nothing was.
    kFailed,
  };

  Replacement() = default;
  ~Replacement() { abandon(); }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Makes the new, empty file that is to take the place of `old`, the open
  // output known as `old_identity`, at `place`, where the system told the
  // output is. An output that `origin` says the run created (to have a
  // place for the new file) is removed too by a signal that ends the run.
  Begun begin(std::FILE* old, const FileIdentity& old_identity, const FilePlace& place,
              Origin origin);

  // The new file, open for writing, and which file it is.
  std::FILE* file() const { return file_; }
  const FileIdentity& identity() const { return identity_; }

  // Writes the new file through to its disk, closes it and puts it in the
  // place of the old one, if the old one is still there: false if any of
  // that fails, and then the new file is gone and the old one as it was.
  bool take_place();

  // Closes the new file, if open, and removes it, unless it has taken its
  // place already.
  void abandon();

 private:
  // The host's steps: puts the new file, written and closed, in the place
  // of the old one if the old one is still there (false if it is not, or if
  // the step fails, and then removes the new file), or removes it.
  bool put_in_place();
  void remove_new_file();

  std::FILE* file_ = nullptr;
  FileIdentity identity_;
  FileIdentity old_identity_;
  const FilePlace* place_ = nullptr;
  // The new file's name: in the place's directory (POSIX), or its whole
  // path (Windows). Set when a new file is made, as the place is.
  PathBuffer temporary_;
  AttributeRoom attributes_;
};

}  // namespace platform
