#pragma once

#include <cstdio>
#include <initializer_list>

#include "platform/file_identity.h"
#include "platform/file_open.h"
#include "platform/out_stream.h"
#include "platform/stream_mode.h"

namespace platform {

// The file that a run writes its product into, named by the operator, and
// the stream that writes it. Opening it costs the file nothing: the run
// first makes sure that it is none of the files it reads and that the run is
// going to write it at all, and only then empties it, or writes a new file
// that takes its place once whole. A run that ends without commit() leaves
// no file it made and, where it replaces, the named file as it was.
class OutputFile {
 public:
  // How the file named gets its new bytes.
  enum class Way {
    // Written where it is, emptied by empty().
    kInPlace,
    // Written as a new file beside it, which takes its name at commit(), so
    // that a run that fails at any step (a full disk, a signal) leaves every
    // byte of the old one. Where that cannot be (a device, a FIFO, a file of
    // several names, a directory that takes no new file), in place.
    kReplacing,
  };
  enum class Opened { kYes, kNo, kInUse };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { abandon(); }

  // Opens the file `path` leads to for writing, creating it if need be, but
  // leaving what it holds as it is; kNo if that fails. A file that turns
  // out, once open, to be one of `in_use` (a name that leads to an input
  // only now, or only through the file system's own links) is let go again,
  // and the result is kInUse.
  Opened open(const char* path, Way way, Mode mode,
              std::initializer_list<FileIdentity> in_use = {});
  bool is_open() const { return file_ != nullptr; }

  // The stream that writes the new bytes; nothing reaches the file before
  // empty().
  OutStream& stream() { return stream_; }

  // The file the name leads to: the one a run writes in place or replaces,
  // or the new one where there was none.
  const FileIdentity& identity() const {
    return replaced_ != nullptr ? replaced_identity_ : identity_;
  }
  // True when `file` is the file written or the one it is to replace: a
  // file a run reads must be neither.
  bool holds(const FileIdentity& file) const {
    return file == identity_ || file == replaced_identity_;
  }

  // Empties a file written in place, before anything is written; false if
  // that fails. A new file beside the old one is empty already.
  bool empty();

  // Writes out and closes the stream and the file, and puts a new file in
  // the place of the old one: false if any write, the close or the
  // replacement failed, and then an old file that was to be replaced is as
  // it was and the new one is gone.
  bool commit();

  // Lets go of the file unwritten: what the stream holds is dropped, a file
  // this run created is removed, and a new file beside the old one too.
  void abandon();

 private:
  OutStream stream_;
  std::FILE* file_ = nullptr;
  FileIdentity identity_;
  // Where the name leads, its links followed. The two paths are set when a
  // file is opened; left as they are before, so that the run touches no
  // page of them until then.
  PathBuffer path_;
  // The run created the file at path_ (written in place).
  bool created_ = false;
  // A new file is being made beside the old one, under `temporary_`.
  bool replacing_ = false;
  PathBuffer temporary_;
  // The old file, open for writing but not written while the new one is
  // made: open, it shows that the run may write it, and is known as itself.
  // Null where there was none.
  std::FILE* replaced_ = nullptr;
  FileIdentity replaced_identity_;
};

}  // namespace platform
