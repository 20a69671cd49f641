// Feeds the password table printer a parameter save file and header words,
// from its start-of-run state, and holds the run to what it promises
// whatever the file holds: a table of 24 lines with the grid in its fixed
// columns, or, with no Password line, nothing at all. The input's first
// byte gives how many of its last bytes are header text, split into words
// at blanks; the bytes between are the save file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "pwdtable/password_table.h"
#include "tests/fuzz/fuzz_check.h"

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

// Lines 2 to 24 of a table: the empty lines, the column labels and the nine
// rows of 60 characters, each with its row label and the ten cells'
// separating blanks in their places.
bool is_grid(std::string_view table) {
  std::size_t line_number = 1;
  while (!table.empty()) {
    const std::size_t end = table.find("\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view line = table.substr(0, end);
    table.remove_prefix(end + 2);
    ++line_number;
    if (line_number == 6) {
      if (line != "                    x0  x1  x2  x3  x4  x5  x6  x7  x8  x9") return false;
    } else if (line_number >= 8 && line_number % 2 == 0) {
      const auto row = static_cast<char>('0' + (line_number - 8) / 2);
      if (line.size() != 60 || line.find_first_not_of(' ') != 17 || line[17] != row ||
          line[18] != 'x' || line[19] != ' ') {
        return false;
      }
      for (std::size_t cell = 0; cell < 10; ++cell) {
        const std::string_view around = line.substr(20 + 4 * cell, 4);
        if (around[0] != ' ' || around[2] != ' ' || around[3] != ' ') return false;
      }
    } else if (!line.empty()) {
      return false;
    }
  }
  return line_number == 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t header_length = data[0] < size - 1 ? data[0] : size - 1;
  std::size_t file_length = size - 1 - header_length;
  int word_count = split_header(data + 1 + file_length, header_length);

  // A fresh run for every input, as the program makes one.
  platform::InStream file;
  platform::OutStream out;
  platform::OutStream err;
  file.open_memory(data + 1, file_length, platform::Mode::kText);
  out.open_memory(out_bytes, sizeof out_bytes, platform::Mode::kText);
  err.open_memory(err_bytes, sizeof err_bytes, platform::Mode::kText);
  const pwdtable::ExitStatus status =
      pwdtable::print_password_table(file, out, err, header_words, word_count);
  out.flush();
  const std::string_view table(out_bytes, out.memory_size());

  if (status == pwdtable::kNoPassword) {
    fuzz_check(table.empty(), "a file without a Password line prints nothing");
    return 0;
  }
  fuzz_check(status == pwdtable::kSuccess, "a file in memory is read and its table written");
  // A header word may hold a line end of its own, so the grid is found from
  // the end: the header line's end, then 23 lines of fixed lengths.
  constexpr std::size_t kGridSize = 4 * 2 + 60 + 9 * 2 + 9 * 62;
  fuzz_check(table.size() >= kGridSize + 2 &&
                 table.substr(table.size() - kGridSize - 2, 2) == "\r\n" &&
                 is_grid(table.substr(table.size() - kGridSize)),
             "the table is the header line and the grid of 23 lines in its columns");
  return 0;
}
