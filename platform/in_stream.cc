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
// or error indication set, when there are none.
bool InStream::refill() {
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
      // The lookahead past the last character holds bytes of known value,
      // not what the buffer held before or nothing ever written.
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
  const char* source = nullptr;
  return read_line(dst, size, source);
}

std::size_t InStream::read_line(char* dst, std::size_t size, const char*& source) {
  source = nullptr;
  if (size == 0) return 0;
  const std::size_t limit = size - 1;
  if (mode_ == Mode::kText) {
    // The line as a capture holds nearly every one: whole in the buffer,
    // within `limit`, its CR LF end its only CR. One search for its first
    // CR or LF, 16 bytes at a time, and one copy deliver it, without the
    // steps of the general case below. Where fewer than 16 bytes of the
    // window are left, the rest of the block is read but not looked at;
    // past the end of the buffer it is the lookahead's.
    // Against two memchr, the build with Debian's flags converts the
    // 10,000,000-line capture in 6% less time; the release build, which
    // compiles the reader into the loop, in the same time (AMD EPYC family
    // 25 model 1, side by side with af6bacb).
    const char* const in = buffer_ + begin_;
    // A CR LF end is one byte more than the line's LF.
    const std::size_t window = std::min(limit + 1, end_ - begin_);
    constexpr std::size_t kBlock = 16;
    static_assert(kLookahead >= kBlock);
    if (window <= kLookahead - kBlock) {
      // The first three blocks, where nearly every line of a capture ends,
      // are searched at once, with no branch on which of them holds the
      // end, where a search that stopped at the block of the line's end
      // took a different branch for lines of different lengths: 2% fewer
      // instructions in a conversion (callgrind, 100,000-line capture,
      // side by side with 3488033), and no change in time that this
      // machine could tell from its noise (AMD EPYC family 25 model 1).
      auto ends_in = [in](std::size_t at) {
        return std::uint64_t{byte_positions<kCarriageReturn, kLineFeed>(in + at)};
      };
      constexpr std::size_t kNear = 3 * kBlock;
      std::uint64_t near =
          ends_in(0) | ends_in(kBlock) << kBlock | ends_in(2 * kBlock) << 2 * kBlock;
      if (window < kNear) near &= (std::uint64_t{1} << window) - 1;
      std::size_t first = window;
      if (near != 0) {
        first = static_cast<std::size_t>(std::countr_zero(near));
      } else {
        for (std::size_t at = kNear; at < window; at += kBlock) {
          unsigned found = byte_positions<kCarriageReturn, kLineFeed>(in + at);
          if (window - at < kBlock) found &= (1u << (window - at)) - 1;
          if (found != 0) {
            first = at + static_cast<std::size_t>(std::countr_zero(found));
            break;
          }
        }
      }
      if (first + 1 < window && in[first] == kCarriageReturn && in[first + 1] == kLineFeed) {
        // A memcpy here, known to copy fewer than `size` bytes, was a rep
        // movsq in the release build: 8% of a conversion's time (AMD EPYC
        // family 25 model 1, side by side with 890963d).
        copy_short(dst, in, first);
        dst[first] = kLineFeed;
        dst[first + 1] = '\0';
        source = in;
        begin_ += first + 2;
        return first + 1;
      }
    }
  }
  return read_line_in_steps(dst, limit);
}

// Kept out of line: compiled into read_line(), where the loop that reads a
// capture compiles read_line() in, its steps made the common case save and
// restore every register they use. Out of line, a conversion takes 2%
// fewer instructions (callgrind, 100,000-line capture, side by side with
// the same tree with it inline).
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
