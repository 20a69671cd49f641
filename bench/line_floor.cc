// line_floor: the least work a line-by-line conversion of a capture does,
// as a yardstick for ravlin's instructions per line.
//
//     line_floor CAPTURE OUTPUT
//
// Reads the capture in 64 KiB blocks, finds each line, drops the CR before
// its LF and writes every line with CR LF, through a 64 KiB output buffer:
// ravlin's reading and writing with none of its tests or commands. libc's
// memchr and memcpy do the searching and copying, as a plain program would
// have them do.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kBlock = 64 * 1024;

char input[2 * kBlock];
char output[kBlock];
std::size_t output_used = 0;
int output_file = -1;

bool write_all(const char* data, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(output_file, data, count);
    if (written < 0) return false;
    data += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool put_line(const char* text, std::size_t count) {
  if (count + 2 > kBlock - output_used) {
    if (!write_all(output, output_used)) return false;
    output_used = 0;
    // A line longer than the buffer (up to two blocks can end in the input)
    // goes out as it stands.
    if (count + 2 > kBlock) return write_all(text, count) && write_all("\r\n", 2);
  }
  std::memcpy(output + output_used, text, count);
  output_used += count;
  output[output_used++] = '\r';
  output[output_used++] = '\n';
  return true;
}

int write_failed() {
  std::perror("line_floor: write");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: line_floor CAPTURE OUTPUT\n");
    return 2;
  }
  const int capture = open(argv[1], O_RDONLY);
  output_file = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (capture < 0 || output_file < 0) {
    std::perror("line_floor");
    return 1;
  }
  // A line that a block cuts short is moved to the front and completed by
  // the next block.
  std::size_t held = 0;
  for (;;) {
    const ssize_t got = read(capture, input + held, kBlock);
    if (got < 0) {
      std::perror("line_floor: read");
      return 1;
    }
    const std::size_t end = held + static_cast<std::size_t>(got);
    const char* line = input;
    while (const void* found =
               std::memchr(line, '\n', static_cast<std::size_t>(input + end - line))) {
      const char* const line_feed = static_cast<const char*>(found);
      std::size_t count = static_cast<std::size_t>(line_feed - line);
      if (count > 0 && line[count - 1] == '\r') --count;
      if (!put_line(line, count)) return write_failed();
      line = line_feed + 1;
    }
    held = static_cast<std::size_t>(input + end - line);
    if (got == 0) {
      if (held > 0 && !put_line(line, held)) return write_failed();
      break;
    }
    if (held > kBlock) {
      std::fprintf(stderr, "line_floor: a line longer than %zu bytes\n", kBlock);
      return 1;
    }
    std::memmove(input, line, held);
  }
  if (!write_all(output, output_used) || close(output_file) != 0) return write_failed();
  return 0;
}
