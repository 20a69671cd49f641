#pragma once

#include <cstdio>
#include <initializer_list>

#include "platform/file_identity.h"
#include "platform/file_open.h"
#include "platform/file_place.h"
#include "platform/out_stream.h"
#include "platform/replacement.h"
#include "platform/stream_mode.h"

namespace platform {

// The file that a run writes its product into, named by the operator, and
// the stream that writes it. Opening it costs the file nothing: the run
// first makes sure that it is none of the files it reads and that the run is
// going to write it at all, and only then empties it, or writes a new file
// that takes its place once whole. The stream writes to the file only from
// empty() on, which gives it out, so that no byte reaches a file that was
// not emptied. A run that ends without commit() leaves no file it made and,
// where it replaces, the named file as it was.
class OutputFile {
 public:
  // How the file named gets its new bytes.
  enum class Way {
    // Written where it is, emptied by empty().
    kInPlace,
    // Written as a new file beside it, which takes its place at commit()
    // (replacement.h); where that cannot be, in place. A name that leads to
    // no file yet is created first, as any new file there is, so that the
    // system decides where it goes and what it is given.
    kReplacing,
  };
  enum class Opened { kYes, kNo, kInUse };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { abandon(); }

  // Opens the file `path` leads to for writing, creating it if need be, but
  // leaving what it holds as it is; kNo if that fails, or if it is a
  // console. A file that turns out, once open, to be one of `in_use` (a
  // name that leads to an input only now, or only through the file
  // system's own links) is let go again, and the result is kInUse.
  Opened open(const char* path, Way way, Mode mode,
              std::initializer_list<FileIdentity> in_use = {});
  bool is_open() const { return target_ != nullptr; }

  // The stream that empty() gave out. Before empty() it writes nowhere:
  // every flush of it fails, and nothing reaches the file.
  OutStream& stream() { return stream_; }

  // The file the name leads to: the one a run writes in place or replaces.
  const FileIdentity& identity() const { return target_identity_; }
  // True when `file` is the file written or the one it is to replace: a
  // file a run reads must be neither.
  bool holds(const FileIdentity& file) const {
    return file == target_identity_ || (replacing_ && file == replacement_.identity());
  }

  // The run is going to write: empties a file written in place (a new file
  // beside the old one is empty already) and gives out the stream that
  // writes the file, from now on; null if emptying fails.
  OutStream* empty();

  // Writes out and closes the stream and the file, and puts a new file in
  // the place of the old one: false if any write, the close or the
  // replacement failed, or empty() never gave the stream out, and then an
  // old file that was to be replaced is as it was and the new one is gone.
  bool commit();

  // Lets go of the file unwritten: what the stream holds is dropped, a file
  // this run created is removed, and a new file beside the old one too.
  void abandon();

 private:
  // The file the stream writes.
  std::FILE* stream_file() const { return replacing_ ? replacement_.file() : target_; }
  // Removes the target, which the run created, once closed.
  void remove_created();

  OutStream stream_;
  // The file the name leads to, open for writing: the one written in place,
  // or, open but not written, the one the new file replaces (open, it shows
  // that the run may write it, and is known as itself).
  std::FILE* target_ = nullptr;
  FileIdentity target_identity_;
  Origin origin_ = Origin::kExisting;
  Mode mode_ = Mode::kBinary;
  // Where the target is, as the system tells it: learnt for a file the run
  // created, to remove it again, and for one to replace.
  FilePlace place_;
  // The name the target was opened by: for a file that this run created by
  // that very name and could not look at, all it has to remove it by. Set
  // when a file is opened; left as it is before, so that a run touches no
  // page of it until then.
  PathBuffer path_;
  bool replacing_ = false;
  Replacement replacement_;
  // empty() has given the stream out.
  bool writing_ = false;
};

}  // namespace platform
