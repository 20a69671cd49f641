#include "platform/in_stream.h"

#include "platform/byte_positions.h"
#include "platform/file_open.h"
#include "platform/short_copy.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFileMark = '\x1a';
constexpr char kLineFeed = '\n';
constexpr char kCrLf[] = {kCarriageReturn, kLineFeed};

}  // namespace

bool InStream::open_file(const char* path, Mode mode) {
  close();
  file_ = open_for_reading(path);
  if (file_ == nullptr) return false;
  identity_ = FileIdentity::of_file(file_);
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
  identity_ = {};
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

// Moves characters from the buffer to `dst`, at most `room` of them, and
// returns how many it stored. With the text rules it drops every CR (a
// Ctrl-Z has already cut the buffer short, see refill()); with `one_line`
// it stops after an LF and says so in `line_ended`. libc's searches find
// the line end and each CR, and the characters between move in one copy.
// No byte of `dst` beyond those delivered changes.
std::size_t InStream::take_characters(char* dst, std::size_t room, bool text_rules, bool one_line,
                                      bool& line_ended) {
  char* out = dst;
  while (room > 0 && begin_ < end_) {
    const char* const in = buffer_ + begin_;
    // What this step may take: no more than fits, and a line's end at most.
    // CRs among it are dropped, so fewer may be delivered; the next step
    // takes more.
    std::size_t take = std::min(room, end_ - begin_);
    if (one_line) {
      if (const void* lf = std::memchr(in, kLineFeed, take)) {
        take = static_cast<std::size_t>(static_cast<const char*>(lf) - in) + 1;
        line_ended = true;
      }
    }
    begin_ += take;
    if (!text_rules) {
      std::memcpy(out, in, take);
      out += take;
      room -= take;
    } else {
      const char* from = in;
      const char* stop = in + take;
      // A capture's line ends in CR LF: that CR is dropped here, and only
      // the characters before it are searched for others.
      const bool crlf_end = line_ended && take >= 2 && stop[-2] == kCarriageReturn;
      if (crlf_end) stop -= 2;
      while (from != stop) {
        const void* cr = std::memchr(from, kCarriageReturn, static_cast<std::size_t>(stop - from));
        const char* const run_end = cr != nullptr ? static_cast<const char*>(cr) : stop;
        const auto run = static_cast<std::size_t>(run_end - from);
        std::memcpy(out, from, run);
        out += run;
        room -= run;
        from = cr != nullptr ? run_end + 1 : stop;
      }
      if (crlf_end) {
        *out++ = kLineFeed;
        --room;
      }
    }
    if (line_ended) break;
  }
  return static_cast<std::size_t>(out - dst);
}

// Brings the next characters into the buffer. False, with the end-of-file
// or error indication set, when there are none. Kept out of line: it runs
// once a buffer, and compiled into a loop that takes a line at a time from
// the buffer it only makes it longer.
[[gnu::noinline]] bool InStream::refill() {
  begin_ = end_ = 0;
  while (!source_done_ && open_) {
    std::size_t got = fetch_raw(buffer_, kBufferSize);
    if (mode_ == Mode::kText) {
      // A Ctrl-Z ends a text stream for good: nothing from it on is ever
      // delivered, and nothing more is read.
      if (const void* mark = std::memchr(buffer_, kEndOfFileMark, got)) {
        got = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_);
        source_done_ = true;
      }
    }
    if (got > 0) {
      // The lookahead past the last character holds NULs, not what the
      // buffer held before or nothing ever written: the search for a line's
      // end stops at them (read_line_in_place()).
      std::memset(buffer_ + got, 0, kLookahead);
      end_ = got;
      return true;
    }
  }
  if (!failed_) at_end_ = true;
  return false;
}

bool InStream::read_ahead() {
  if (begin_ == end_ && !source_done_) (void)refill();
  return !failed_;
}

std::size_t InStream::read(void* dst, std::size_t count) {
  char* out = static_cast<char*>(dst);
  std::size_t done = 0;
  while (done < count) {
    if (begin_ == end_ && mode_ == Mode::kBinary && open_) {
      // A binary block goes straight to whoever asked for it: through the
      // buffer it would only be copied once more, and every page of the
      // buffer it passed through touched at the start of a run.
      if (source_done_) {
        if (!failed_) at_end_ = true;
        break;
      }
      done += fetch_raw(out + done, count - done);
      continue;
    }
    if (begin_ == end_ && !refill()) break;
    if (mode_ == Mode::kText) {
      bool line_ended = false;
      done += take_characters(out + done, count - done, true, false, line_ended);
      continue;
    }
    std::size_t take = std::min(count - done, end_ - begin_);
    std::memcpy(out + done, buffer_ + begin_, take);
    begin_ += take;
    done += take;
  }
  return done;
}

std::size_t InStream::read_line(char* dst, std::size_t size) {
  if (size == 0) return 0;
  std::size_t count = 0;
  bool line_ended = false;
  if (const char* const in = read_line_in_place(size, count, line_ended)) {
    copy_short(dst, in, count);
    if (line_ended) dst[count++] = kLineFeed;
    dst[count] = '\0';
    return count;
  }
  return read_line_in_steps(dst, size - 1);
}

const char* InStream::read_line_in_place(std::size_t size, std::size_t& count, bool& line_ended) {
  // The line as a capture holds nearly every one. One search for the first
  // control character in it, 16 bytes at a time, finds whether the CR of
  // its CR LF end is that character, or whether there is none in the
  // piece of a longer line that fills `size`. Past the last character in
  // the buffer the lookahead holds NULs, which end the search there as
  // control characters, so that the search needs to mind only `size`.
  constexpr std::size_t kBlock = 16;
  if (mode_ != Mode::kText || size == 0 || size > kLookahead - kBlock) return nullptr;
  if (begin_ == end_ && !refill()) return nullptr;
  const char* const in = buffer_ + begin_;
  auto controls_in = [in](std::size_t at) {
    return std::uint64_t{positions_below<kCarriageReturn + 1>(in + at)};
  };
  // The first three blocks, where nearly every line of a capture ends, are
  // searched at once, with no branch on which of them holds the end, so
  // that lines of every length take the same steps.
  constexpr std::size_t kNear = 3 * kBlock;
  std::uint64_t near =
      controls_in(0) | controls_in(kBlock) << kBlock | controls_in(2 * kBlock) << 2 * kBlock;
  if (size < kNear) near &= (std::uint64_t{1} << size) - 1;
  std::size_t first = size;
  if (near != 0) {
    first = static_cast<std::size_t>(std::countr_zero(near));
  } else {
    for (std::size_t at = kNear; at < size; at += kBlock) {
      unsigned found = positions_below<kCarriageReturn + 1>(in + at);
      if (size - at < kBlock) found &= (1u << (size - at)) - 1;
      if (found != 0) {
        first = at + static_cast<std::size_t>(std::countr_zero(found));
        break;
      }
    }
  }
  if (first + 1 < size) {
    // A CR LF end is one byte more than the line's LF, which a lookahead
    // NUL in its place does not pass for.
    if (std::memcmp(in + first, kCrLf, 2) != 0) return nullptr;
    count = first;
    line_ended = true;
    begin_ += first + 2;
    return in;
  }
  // None among the first `size` - 1 bytes, which the buffer holds, the
  // lookahead's first NUL being past them.
  count = size - 1;
  line_ended = false;
  begin_ += count;
  return in;
}

// Kept out of line, so that a loop that compiles read_line() in does not
// save and restore every register these steps use for each line that needs
// none of them.
[[gnu::noinline]] std::size_t InStream::read_line_in_steps(char* dst, std::size_t limit) {
  std::size_t done = 0;
  bool line_ended = false;
  while (done < limit && !line_ended) {
    if (begin_ == end_ && !refill()) break;
    done += take_characters(dst + done, limit - done, mode_ == Mode::kText, true, line_ended);
  }
  // A line cut short by a read error is not delivered; one read whole
  // before the error is.
  if (done == 0 || (failed_ && !line_ended && done < limit)) return 0;
  dst[done] = '\0';
  return done;
}

}  // namespace platform
