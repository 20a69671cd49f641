#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "platform/console_text.h"
#include "platform/file_identity.h"
#include "platform/stream_mode.h"

namespace platform {

// What OutStream::print() writes: text, what the operator typed, one
// character, or a whole number (neither a bool nor a character type, which
// print as characters).
template <typename Piece>
concept Printable = std::same_as < std::decay_t<Piece>,
const char* > || std::same_as<std::decay_t<Piece>, char*> ||
    std::same_as<Piece, std::string_view> || std::same_as<Piece, Typed> ||
    std::same_as<Piece, char> ||
    (std::integral<Piece> && !std::same_as<Piece, bool> && !std::same_as<Piece, char> &&
     !std::same_as<Piece, signed char> && !std::same_as<Piece, unsigned char> &&
     !std::same_as<Piece, char8_t> && !std::same_as<Piece, char16_t> &&
     !std::same_as<Piece, char32_t> && !std::same_as<Piece, wchar_t>);

// A buffered writer to a file, a standard stream or a block of memory. In
// text mode every LF goes out as CR LF, on every host alike.
class OutStream {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  OutStream() = default;
  OutStream(const OutStream&) = delete;
  OutStream& operator=(const OutStream&) = delete;
  ~OutStream() { close(); }

  // Writes to an already open stream such as stdout, or an output file
  // (output_file.h), which close() flushes but leaves open. Its identity is
  // that of the file it writes then, or `identity` where the caller knows it
  // already.
  void attach(std::FILE* file, Mode mode);
  void attach(std::FILE* file, Mode mode, const FileIdentity& identity);
  // How what the operator typed goes to the stream: as typed unless set,
  // as for a standard stream of the console (TypedText::for_stream()).
  void set_typed_text(const TypedText& typed_text) { typed_text_ = typed_text; }
  // Lets go of the stream unwritten: what the buffer holds is dropped.
  void detach();
  // Writes into `capacity` bytes at `data`; what does not fit is a write
  // error, as on a full device.
  void open_memory(char* data, std::size_t capacity, Mode mode);
  // Flushes and closes; false if any write, the flush or the close failed.
  bool close();
  bool is_open() const { return open_; }

  // Writes `count` bytes; failed() tells whether they reached the file.
  void write(const void* data, std::size_t count);
  // Writes `count` characters that hold no LF, then a line end: write() of
  // them and an LF, without the search for LFs among them.
  void write_line(const char* text, std::size_t count);
  // Whether a writer may build its lines in the buffer instead of copying
  // them in: not where the stream must take steps of its own for each line
  // (it is closed, tied to another or flushed after each call), and then
  // write_line() writes them.
  bool takes_lines_in_place() const { return open_ && tie_ == nullptr && !flush_each_call_; }
  // Room in the buffer of a stream that takes lines in place for lines of
  // up to `most` bytes in all (kBufferSize at most), their line ends
  // included, which the writer ends with line_end(). What is put there
  // goes out only with put_lines(), before anything else is written or
  // flushed; the next write puts its own bytes over it.
  char* line_room(std::size_t most) {
    if (most > kBufferSize - used_) flush();
    return buffer_ + used_;
  }
  // The line end of what the stream writes: CR LF in text mode.
  std::string_view line_end() const { return mode_ == Mode::kText ? "\r\n" : "\n"; }
  // The lines put at line_room(), up to `end` within its room, go out with
  // what the stream writes next.
  void put_lines(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }
  // Writes each piece in turn, as one call: text (a NUL-terminated string or
  // a string_view), what the operator typed (Typed), a single character, or
  // a whole number in decimal. A message is put together from its fixed
  // words and what the run knows, with no format to get wrong; a piece of
  // any other type (a bool, an enum, a floating-point number, which would
  // each pass for a character) does not compile.
  template <Printable... Pieces>
  void print(const Pieces&... pieces) {
    if (!open_) return;
    begin_call();
    (append_piece(pieces), ...);
    end_call();
  }

  // Writes what follows with `mode`'s line ends; what was written before
  // keeps its own.
  void set_mode(Mode mode) { mode_ = mode; }

  bool flush();
  bool failed() const { return failed_; }
  // Why the first write that failed did, in the host's words ("No space
  // left on device").
  const char* failure() const;
  // The file the stream writes, as it was when opened; unknown for memory.
  const FileIdentity& identity() const { return identity_; }
  // Bytes that have reached the memory block so far.
  std::size_t memory_size() const { return memory_size_; }

  // `other` is flushed before anything is written here, so that messages on
  // two streams that share a terminal or file come out in the order written.
  void tie(OutStream* other) { tie_ = other; }
  // Flush after each write or print: for standard error.
  void set_flush_each_call(bool on) { flush_each_call_ = on; }

 private:
  void begin_call();
  void end_call();
  void fail(int error);
  void append(const char* data, std::size_t count);
  void append_piece(const char* text);
  void append_piece(std::string_view text) { append(text.data(), text.size()); }
  void append_piece(char c) { append(&c, 1); }
  void append_piece(Typed typed);
  template <std::integral Number>
  requires(!std::same_as<Number, char> &&
           !std::same_as<Number, bool>) void append_piece(Number number) {
    char digits[24];  // the longest 64-bit number, its sign included
    const std::to_chars_result converted = std::to_chars(digits, digits + sizeof digits, number);
    append(digits, static_cast<std::size_t>(converted.ptr - digits));
  }
  void append_raw(const char* data, std::size_t count);
  bool drain(const char* data, std::size_t count);

  std::FILE* file_ = nullptr;
  char* memory_ = nullptr;
  std::size_t memory_capacity_ = 0;
  std::size_t memory_size_ = 0;
  Mode mode_ = Mode::kText;
  FileIdentity identity_;
  TypedText typed_text_;
  bool open_ = false;
  bool failed_ = false;
  int error_ = 0;  // the errno of the first failure
  bool flush_each_call_ = false;
  OutStream* tie_ = nullptr;
  std::size_t used_ = 0;
  char buffer_[kBufferSize];
};

}  // namespace platform
