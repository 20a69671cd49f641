#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/file_identity.h"
#include "platform/stream_mode.h"

namespace platform {

// A buffered reader over a file or a block of memory. The source is read in
// large blocks, so a line costs no system call of its own, and the text
// rules (stream_mode.h) are applied to the lines as they are delivered.
class InStream {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  InStream() = default;
  InStream(const InStream&) = delete;
  InStream& operator=(const InStream&) = delete;
  ~InStream() { close(); }

  // Opens a file for reading; false if it cannot be opened.
  bool open_file(const char* path, Mode mode);
  // Reads from `size` bytes at `data`, which must outlive the stream.
  void open_memory(const void* data, std::size_t size, Mode mode);
  void close();
  bool is_open() const { return open_; }
  // The file the stream reads, as it was when opened; unknown for memory.
  const FileIdentity& identity() const { return identity_; }

  // Reads the first block of the input now, so that a source that cannot be
  // read at all is known before the run writes anything: false on a read
  // error, which failed() then tells too. What it read is delivered as usual.
  bool read_ahead();

  // Delivers up to `count` bytes of a binary stream, fewer only at the end
  // of the input or on a read error.
  std::size_t read(void* dst, std::size_t count);

  // Reads the characters up to and including the next line end (an LF; in
  // a text stream what the text rules make an LF), but at most `size` - 1
  // of them, and stores a NUL after them. Returns how many characters were stored; 0 when the
  // input is at its end or a read error occurred, and then `dst` is left as
  // it was.
  std::size_t read_line(char* dst, std::size_t size);

  // How many bytes are readable from the characters that
  // read_line_in_place() gives.
  static constexpr std::size_t kLookahead = 128;

  // The line that read_line() would deliver next from a text stream (only
  // a text stream), where it stands in the stream's buffer: `count`
  // characters, none of them a control character up to Ctrl-Z (so no CR,
  // LF or NUL), and then, when `ended`, the line end that read_line()
  // delivers as an LF (a CR LF, an LF or a lone CR); otherwise they are
  // `size` - 1 characters, a piece of a longer line.
  struct LineInPlace {
    const char* chars = nullptr;
    std::size_t count = 0;
    bool ended = false;
  };
  // Takes the next line so and moves past it, its line end included; or
  // gives no `chars`, moving nowhere, and then read_line() reads the line.
  // kLookahead bytes from the characters are readable, whatever follows
  // them, until the next read.
  LineInPlace read_line_in_place(std::size_t size);

  // End of file: a read found no more input (a Ctrl-Z ends a text stream).
  bool at_end() const { return at_end_; }
  // A read from the source reported an error.
  bool failed() const { return failed_; }

 private:
  bool refill();
  std::size_t read_line_in_steps(char* dst, std::size_t limit);
  std::size_t fetch_raw(char* dst, std::size_t count);

  std::FILE* file_ = nullptr;
  const char* memory_ = nullptr;
  std::size_t memory_size_ = 0;
  std::size_t memory_pos_ = 0;
  Mode mode_ = Mode::kText;
  FileIdentity identity_;
  bool open_ = false;
  bool source_done_ = false;  // no more bytes will come from the source
  bool at_end_ = false;
  bool failed_ = false;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  // CRs read whose meaning waits on the byte after them: none if an LF
  // follows, each a line end otherwise.
  std::size_t waiting_crs_ = 0;
  // Past the kBufferSize bytes that a read fills, kLookahead more that are
  // never filled, so that kLookahead bytes from any character delivered are
  // readable; refill() sets the kLookahead bytes after the last character
  // it brought to NUL. Not cleared as a whole when the stream is made: that would
  // touch every page of it before a run read a byte, where a short file
  // touches one.
  char buffer_[kBufferSize + kLookahead];
};

}  // namespace platform
