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
  begin_ = end_ = waiting_crs_ = 0;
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

// Brings the next characters into the buffer. False, with the end-of-file
// or error indication set, when there are none. Kept out of line: it runs
// once a buffer, and compiled into a loop that takes a line at a time from
// the buffer it only makes it longer.
[[gnu::noinline, gnu::cold]] bool InStream::refill() {
  begin_ = end_ = 0;
  while (!source_done_ && open_) {
    const std::size_t got = fetch_raw(buffer_, kBufferSize);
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
  // What a read ahead brought into the buffer comes first; the rest goes
  // straight to whoever asked for it: through the buffer it would only be
  // copied once more, and every page of the buffer it passed through
  // touched at the start of a run.
  char* const out = static_cast<char*>(dst);
  std::size_t done = std::min(count, end_ - begin_);
  std::memcpy(out, buffer_ + begin_, done);
  begin_ += done;
  while (done < count && !source_done_ && open_) done += fetch_raw(out + done, count - done);
  if (done < count && !failed_) at_end_ = true;
  return done;
}

std::size_t InStream::read_line(char* dst, std::size_t size) {
  if (size == 0) return 0;
  if (mode_ == Mode::kText) {
    if (const LineInPlace line = read_line_in_place(size); line.chars != nullptr) {
      copy_short(dst, line.chars, line.count);
      std::size_t count = line.count;
      if (line.ended) dst[count++] = kLineFeed;
      dst[count] = '\0';
      return count;
    }
  }
  return read_line_in_steps(dst, size - 1);
}

InStream::LineInPlace InStream::read_line_in_place(std::size_t size) {
  // The line as a capture holds nearly every one. One search for the first
  // control character up to Ctrl-Z in it, 16 bytes at a time, finds its
  // line end, or that there is none in the piece of a longer line that
  // fills `size`. Past the last character in the buffer the lookahead holds
  // NULs, which end the search there as control characters, so that the
  // search needs to mind only `size`. Any other control character, a
  // Ctrl-Z among them, leaves the line to the steps of read_line().
  constexpr std::size_t kBlock = 16;
  if (waiting_crs_ != 0 || size == 0 || size > kLookahead - kBlock) return {};
  if (begin_ == end_ && !refill()) return {};
  const char* const in = buffer_ + begin_;
  auto controls_in = [in](std::size_t at) {
    return std::uint64_t{positions_below<kEndOfFileMark + 1>(in + at)};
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
      unsigned found = positions_below<kEndOfFileMark + 1>(in + at);
      if (size - at < kBlock) found &= (1u << (size - at)) - 1;
      if (found != 0) {
        first = at + static_cast<std::size_t>(std::countr_zero(found));
        break;
      }
    }
  }
  if (first + 1 < size) {
    // A CR LF, an LF, or a CR that stands before another character in the
    // buffer; a CR before a CR, or at the buffer's end, waits on what
    // follows, which read_line() finds. A lookahead NUL is none of them.
    std::size_t line_end = 2;
    if (std::memcmp(in + first, kCrLf, 2) != 0) {
      const char next = in[first + 1];
      line_end = 1;
      if (in[first] != kLineFeed &&
          (in[first] != kCarriageReturn || next == kCarriageReturn || first + 1 == end_ - begin_)) {
        return {};
      }
    }
    begin_ += first + line_end;
    return {in, first, true};
  }
  // None among the first `size` - 1 bytes, which the buffer holds, the
  // lookahead's first NUL being past them.
  begin_ += size - 1;
  return {in, size - 1, false};
}

// read_line() for any line, the rules applied a byte at a time. Kept out of
// line, so that a loop that compiles read_line() in does not save and
// restore every register these steps use for each line that needs none of
// them.
[[gnu::noinline, gnu::cold]] std::size_t InStream::read_line_in_steps(char* dst,
                                                                      std::size_t limit) {
  const bool text = mode_ == Mode::kText;
  std::size_t done = 0;
  bool ended = false;
  while (done < limit && !ended) {
    if (begin_ == end_ && !refill()) {
      // The input ends after CRs: each ends a line.
      if (waiting_crs_ == 0 || failed_) break;
      --waiting_crs_;
      dst[done++] = kLineFeed;
      ended = true;
      break;
    }
    const char c = buffer_[begin_];
    if (waiting_crs_ > 0 && c != kCarriageReturn) {
      // What follows a run of CRs decides it: after an LF they are dropped,
      // after anything else, a Ctrl-Z too, each ends a line, this one first.
      if (c != kLineFeed) {
        --waiting_crs_;
        dst[done++] = kLineFeed;
        ended = true;
        break;
      }
      waiting_crs_ = 0;
    }
    if (text && c == kEndOfFileMark) {
      // A Ctrl-Z ends a text stream for good: nothing from it on is ever
      // delivered, and nothing more is read.
      end_ = begin_;
      source_done_ = true;
      continue;
    }
    ++begin_;
    if (text && c == kCarriageReturn) {
      ++waiting_crs_;
      continue;
    }
    dst[done++] = c;
    ended = c == kLineFeed;
  }
  // A line cut short by a read error is not delivered; one read whole
  // before the error is.
  if (done == 0 || (failed_ && !ended && done < limit)) return 0;
  dst[done] = '\0';
  return done;
}

}  // namespace platform
