#include "in_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFileMark = '\x1a';

}  // namespace

bool InStream::open_file(const char* path, Mode mode) {
  close();
  // Always binary underneath: the text rules are ours, so that every host
  // reads the same characters.
  file_ = std::fopen(path, "rb");
  if (file_ == nullptr) return false;
  // This stream does its own buffering. Should the file keep a buffer of
  // its own all the same, the bytes read are still the same.
  (void)std::setvbuf(file_, nullptr, _IONBF, 0);
  mode_ = mode;
  open_ = true;
  return true;
}

void InStream::open_memory(const void* data, std::size_t size, Mode mode) {
  close();
  memory_ = static_cast<const char*>(data);
  memory_size_ = size;
  mode_ = mode;
  open_ = true;
}

void InStream::close() {
  // Nothing was written, so closing has nothing to lose.
  if (file_ != nullptr) (void)std::fclose(file_);
  file_ = nullptr;
  memory_ = nullptr;
  memory_size_ = memory_pos_ = 0;
  open_ = source_done_ = at_end_ = failed_ = false;
  begin_ = end_ = 0;
}

std::size_t InStream::fetch_raw(char* dst, std::size_t count) {
  if (file_ != nullptr) {
    std::size_t got = std::fread(dst, 1, count, file_);
    if (got < count) {
      source_done_ = true;
      if (std::ferror(file_)) failed_ = true;
    }
    return got;
  }
  std::size_t got = std::min(count, memory_size_ - memory_pos_);
  std::memcpy(dst, memory_ + memory_pos_, got);
  memory_pos_ += got;
  if (memory_pos_ == memory_size_) source_done_ = true;
  return got;
}

// Drops every CR and cuts the block at the first Ctrl-Z, which ends the
// input for good. Returns the number of characters left.
std::size_t InStream::apply_text_rules(char* data, std::size_t count) {
  if (const auto* mark = static_cast<const char*>(std::memchr(data, kEndOfFileMark, count))) {
    count = static_cast<std::size_t>(mark - data);
    source_done_ = true;
  }
  char* cr = static_cast<char*>(std::memchr(data, kCarriageReturn, count));
  if (cr == nullptr) return count;
  // A capture holds a CR in every line, so the characters after the first
  // one move up eight at a time: a group without a CR is copied whole, and
  // only a group that holds one is taken a character at a time.
  char* out = cr;
  const char* in = cr;
  const char* const end = data + count;
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  constexpr std::uint64_t kCarriageReturns = kOnes * static_cast<unsigned char>(kCarriageReturn);
  while (end - in >= 8) {
    std::uint64_t group;
    std::memcpy(&group, in, 8);
    std::uint64_t x = group ^ kCarriageReturns;  // a zero byte where a CR was
    if (((x - kOnes) & ~x & kHighBits) == 0) {
      // The store may overlap the group just loaded, never bytes not yet read.
      std::memcpy(out, &group, 8);
      out += 8;
      in += 8;
      continue;
    }
    for (const char* group_end = in + 8; in != group_end; ++in) {
      *out = *in;
      out += *in != kCarriageReturn;
    }
  }
  for (; in != end; ++in) {
    *out = *in;
    out += *in != kCarriageReturn;
  }
  return static_cast<std::size_t>(out - data);
}

// Brings the next characters into the buffer. False, with the end-of-file
// or error indication set, when there are none.
bool InStream::refill() {
  begin_ = end_ = 0;
  while (!source_done_ && open_) {
    std::size_t got = fetch_raw(buffer_, kBufferSize);
    if (mode_ == Mode::kText) got = apply_text_rules(buffer_, got);
    if (got > 0) {
      end_ = got;
      return true;
    }
  }
  if (!failed_) at_end_ = true;
  return false;
}

std::size_t InStream::read(void* dst, std::size_t count) {
  char* out = static_cast<char*>(dst);
  std::size_t done = 0;
  while (done < count) {
    if (begin_ == end_ && !refill()) break;
    std::size_t take = std::min(count - done, end_ - begin_);
    std::memcpy(out + done, buffer_ + begin_, take);
    begin_ += take;
    done += take;
  }
  return done;
}

std::size_t InStream::read_line(char* dst, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t limit = size - 1;
  std::size_t done = 0;
  while (done < limit) {
    if (begin_ == end_ && !refill()) break;
    const char* start = buffer_ + begin_;
    std::size_t avail = std::min(limit - done, end_ - begin_);
    const void* line_feed = std::memchr(start, '\n', avail);
    std::size_t take =
        line_feed ? static_cast<std::size_t>(static_cast<const char*>(line_feed) - start) + 1
                  : avail;
    std::memcpy(dst + done, start, take);
    begin_ += take;
    done += take;
    if (line_feed != nullptr) break;
  }
  // A line cut short by a read error is not delivered.
  if (done == 0 || failed_) return 0;
  dst[done] = '\0';
  return done;
}

}  // namespace platform
