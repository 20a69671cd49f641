#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/file_identity.h"
#include "platform/stream_mode.h"

namespace platform {

// A buffered reader over a file or a block of memory. The source is read in
// large blocks, so a line costs no system call of its own, and the text-mode
// rules are applied to the characters as they are delivered.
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

  // Delivers up to `count` bytes, fewer only at the end of the input or on
  // a read error.
  std::size_t read(void* dst, std::size_t count);

  // Reads the characters up to and including the next LF, but at most
  // `size` - 1 of them, and stores a NUL after them. Returns how many
  // characters were stored; 0 when the input is at its end or a read error
  // occurred, and then `dst` is left as it was.
  std::size_t read_line(char* dst, std::size_t size);

  // How many bytes are readable from the `source` that read_line() gives.
  static constexpr std::size_t kLookahead = 128;

  // As read_line(), and `source` tells where the line came from: its
  // characters as they stand in the stream's buffer, when they were taken
  // as they stand there (a line whole in the buffer, ending in CR LF, its
  // only CR, that its LF replaces), or null. kLookahead bytes from it are
  // readable, whatever follows the line, until the next read.
  std::size_t read_line(char* dst, std::size_t size, const char*& source);

  // End of file: a read found no more input (a Ctrl-Z ends a text stream).
  bool at_end() const { return at_end_; }
  // A read from the source reported an error.
  bool failed() const { return failed_; }

 private:
  bool refill();
  // read_line() for any line, the text rules applied a step at a time.
  std::size_t read_line_in_steps(char* dst, std::size_t limit);
  std::size_t fetch_raw(char* dst, std::size_t count);
  std::size_t take_characters(char* dst, std::size_t room, bool text_rules, bool one_line,
                              bool& line_ended);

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
  // Past the kBufferSize bytes that a read fills, kLookahead more that are
  // never filled, so that kLookahead bytes from any character delivered are
  // readable; refill() sets the kLookahead bytes after the last character
  // it brought. Not cleared as a whole when the stream is made: that would
  // touch every page of it before a run read a byte, where a short file
  // touches one.
  char buffer_[kBufferSize + kLookahead];
};

}  // namespace platform
