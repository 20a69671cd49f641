#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

// What the operator typed on the command line (a file name, a header
// word), as a piece of a message: OutStream::print() writes it as the
// stream's TypedText says. Everything else a tool prints is bytes: its own
// texts, and what it read from a file (a capture line, a password), which
// go out as they came in.
struct Typed {
  const char* text;
};

// How a stream writes what the operator typed. The tools hold it as UTF-8
// (wide_text.h). On Windows a console shows it as typed whatever its code
// page, so it goes there as UTF-16; to a file or a pipe it goes in the
// console's code page, as the operator's original system wrote what was
// typed, a character that code page lacks as "?". Everywhere else, and to
// every file a tool opens itself, it goes out byte for byte as typed.
class TypedText {
 public:
  // Byte for byte as typed.
  TypedText() = default;
  // For `file`, a standard stream of the console.
  static TypedText for_stream(std::FILE* file);

  bool as_typed() const { return !to_console() && code_page_ == 0; }
  // The console itself, which takes the text in UTF-16 (write_to_console()).
  bool to_console() const { return console_ != nullptr; }

  // The bytes of `text` in the stream's code page, as many whole characters
  // as fit into `out` (kPieceSize bytes): moves `text` past them, and gives
  // how many bytes it put there.
  static constexpr std::size_t kPieceSize = 64;
  std::size_t encode(const char*& text, char* out) const;
  // Writes `text` to the console, a line end as CR LF; false if that fails.
  bool write_to_console(const char* text) const;

 private:
  void* console_ = nullptr;  // the console's handle, on Windows
  unsigned code_page_ = 0;   // the code page, where not as typed
};

// How many columns `word` takes where it is printed: on Windows its
// characters, each one column in the console and a byte in any code page
// of one byte a character; elsewhere its bytes, as the operator's original
// system counted them.
std::size_t typed_width(const char* word);

}  // namespace platform
