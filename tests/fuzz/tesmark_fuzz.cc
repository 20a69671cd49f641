// Feeds the password table printer a parameter save file and header words,
// from its start-of-run state. The input's first byte gives how many of its
// last bytes are header text, split into words at blanks; the bytes between
// are the save file.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/out_stream.h"
#include "pwdtable/tesmark.h"

namespace {

constexpr int kMostWords = 64;

char out_bytes[64 * 1024];
char err_bytes[4096];
char header_text[256];
const char* header_words[kMostWords];

int split_header(const std::uint8_t* text, std::size_t length) {
  std::memcpy(header_text, text, length);
  header_text[length] = '\0';
  int count = 0;
  char* word = header_text;
  while (count < kMostWords) {
    while (*word == ' ') ++word;
    if (*word == '\0') break;
    header_words[count++] = word;
    char* blank = std::strchr(word, ' ');
    if (blank == nullptr) break;
    *blank = '\0';
    word = blank + 1;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t header_length = data[0] < size - 1 ? data[0] : size - 1;
  std::size_t file_length = size - 1 - header_length;
  int word_count = split_header(data + 1 + file_length, header_length);

  // A fresh run for every input, as the program makes one.
  platform::OutStream out;
  platform::OutStream err;
  out.open_memory(out_bytes, sizeof out_bytes, platform::Mode::kText);
  err.open_memory(err_bytes, sizeof err_bytes, platform::Mode::kText);
  pwdtable::Tesmark tesmark(out, err);
  tesmark.parameter_file().open_memory(data + 1, file_length, platform::Mode::kText);
  tesmark.print_password_table(header_words, word_count);
  return 0;
}
