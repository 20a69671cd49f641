#pragma once

#include <cstddef>
#include <cstdio>
#include <initializer_list>

#include "platform/file_identity.h"
#include "platform/stream_mode.h"

// Has the compiler check the arguments of a printf-like function against its
// format. The checks are those of the C standard's printf, which our own
// formatter follows; mingw's plain "printf" archetype would check against the
// Windows C runtime's rules instead, which know no %lld there.
#if defined(__MINGW32__)
#define PLATFORM_PRINTF_FORMAT(format_at, first_at) \
  __attribute__((__format__(__gnu_printf__, format_at, first_at)))
#elif defined(__GNUC__)
#define PLATFORM_PRINTF_FORMAT(format_at, first_at) \
  __attribute__((__format__(__printf__, format_at, first_at)))
#else
#define PLATFORM_PRINTF_FORMAT(format_at, first_at)
#endif

namespace platform {

// A buffered writer to a file, a standard stream or a block of memory. In
// text mode every LF goes out as CR LF, on every host alike.
class OutStream {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  OutStream() = default;
  OutStream(const OutStream&) = delete;
  OutStream& operator=(const OutStream&) = delete;
  ~OutStream() { close(); }

  enum class Opened { kYes, kNo, kIsAnInput };
  // Creates the file, or empties it if it exists; kNo if that fails. A file
  // that turns out, once open, to be one of `inputs` (a name that leads to
  // an input only now, or only through the file system's own links) is
  // closed again unemptied, and the result is kIsAnInput.
  Opened open_file(const char* path, Mode mode, std::initializer_list<FileIdentity> inputs = {});
  // Writes to an already open stream such as stdout, which close() flushes
  // but leaves open. Its identity is that of the file it writes then.
  void attach(std::FILE* file, Mode mode);
  // Writes into `capacity` bytes at `data`; what does not fit is a write
  // error, as on a full device.
  void open_memory(char* data, std::size_t capacity, Mode mode);
  // Flushes and closes; false if any write, the flush or the close failed.
  bool close();
  bool is_open() const { return open_; }

  // Returns how many of the `count` bytes were accepted: all of them unless
  // a write error occurred.
  std::size_t write(const void* data, std::size_t count);
  // Writes `count` characters that hold no LF, then a line end: write() of
  // them and an LF, without the search for LFs among them. A reload file is
  // a line per command, and that search was a tenth of a conversion.
  std::size_t write_line(const char* text, std::size_t count);
  void put(char c);
  void print(const char* text);
  // Formatted output for the conversions the tools use: %s, %c, %d, %lld
  // and %%.
  void printf(const char* format, ...) PLATFORM_PRINTF_FORMAT(2, 3);

  bool flush();
  bool failed() const { return failed_; }
  // The file the stream writes, as it was when opened; unknown for memory.
  const FileIdentity& identity() const { return identity_; }
  // Bytes that have reached the memory block so far.
  std::size_t memory_size() const { return memory_size_; }

  // `other` is flushed before anything is written here, so that messages on
  // two streams that share a terminal or file come out in the order written.
  void tie(OutStream* other) { tie_ = other; }
  // Flush after each write, print or printf: for standard error.
  void set_flush_each_call(bool on) { flush_each_call_ = on; }

 private:
  void begin_call();
  void end_call();
  void append(const char* data, std::size_t count);
  void append_raw(const char* data, std::size_t count);
  bool drain(const char* data, std::size_t count);

  std::FILE* file_ = nullptr;
  bool owns_file_ = false;
  char* memory_ = nullptr;
  std::size_t memory_capacity_ = 0;
  std::size_t memory_size_ = 0;
  Mode mode_ = Mode::kText;
  FileIdentity identity_;
  bool open_ = false;
  bool failed_ = false;
  bool flush_each_call_ = false;
  OutStream* tie_ = nullptr;
  std::size_t used_ = 0;
  char buffer_[kBufferSize];
};

}  // namespace platform
