#include "platform/in_stream.h"

#include "platform/byte_groups.h"
#include "platform/file_open.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFileMark = '\x1a';
constexpr char kLineFeed = '\n';
constexpr unsigned char kFirstPrintable = ' ';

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
// returns how many it stored. With the text rules it drops every CR, and a
// Ctrl-Z ends the input for good; with `kOneLine` it stops after an LF and
// says so in `line_ended`.
//
// The rules are applied here, as the characters are delivered, rather than
// to each block as it arrives: a line is then looked at once, in the pass
// that copies it. Most groups of eight hold none of the characters that
// matter and move whole; of the others, the characters before the first
// that may matter move together, and that one is taken by itself. No byte of
// `dst` beyond those delivered changes.
template <bool kTextRules, bool kOneLine>
std::size_t InStream::take_characters(char* dst, std::size_t room, bool& line_ended) {
  const char* in = buffer_ + begin_;
  const char* const end = buffer_ + end_;
  char* out = dst;
  char* const out_end = dst + room;
  while (out != out_end && in != end) {
    // The groups that lie whole in both the buffer and `dst`.
    std::size_t groups =
        std::min(static_cast<std::size_t>(end - in), static_cast<std::size_t>(out_end - out)) /
        kGroupSize;
    Group group = 0;
    Group special = 0;
    // CR, LF and Ctrl-Z are control characters, which text hardly holds
    // otherwise: one test for them all finds the groups that move whole.
    for (; groups > 0; --groups) {
      group = load_group(in);
      special = bytes_below(group, kFirstPrintable);
      if (special != 0) break;
      store_group(out, group);
      out += kGroupSize;
      in += kGroupSize;
    }
    if (special == 0) {
      // Less than a group is left in the buffer or in `dst`.
      if (out == out_end || in == end) break;
    } else {
      // The characters before the first that matters, stored in one go:
      // the bytes of `dst` beyond them are written back as they were.
      const Group plain = bytes_below_first(special);
      store_group(out, (group & plain) | (load_group(out) & ~plain));
      out += first_byte(special);
      in += first_byte(special);
      // A capture's line ends in CR LF: take both at once.
      if (kTextRules && kOneLine && end - in >= 2 && in[0] == kCarriageReturn &&
          in[1] == kLineFeed) {
        *out++ = kLineFeed;
        in += 2;
        line_ended = true;
        break;
      }
    }
    // One character, which may be one that matters (or another control
    // character, which is delivered as it is).
    const char c = *in++;
    if (kTextRules && c == kEndOfFileMark) {
      source_done_ = true;
      in = end;  // what follows the mark is never delivered
      break;
    }
    if (kTextRules && c == kCarriageReturn) continue;
    *out++ = c;
    if (kOneLine && c == kLineFeed) {
      line_ended = true;
      break;
    }
  }
  begin_ = static_cast<std::size_t>(in - buffer_);
  return static_cast<std::size_t>(out - dst);
}

// Brings the next characters into the buffer. False, with the end-of-file
// or error indication set, when there are none.
bool InStream::refill() {
  begin_ = end_ = 0;
  while (!source_done_ && open_) {
    std::size_t got = fetch_raw(buffer_, kBufferSize);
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
    if (mode_ == Mode::kText) {
      bool line_ended = false;
      done += take_characters<true, false>(out + done, count - done, line_ended);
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
  const std::size_t limit = size - 1;
  std::size_t done = 0;
  bool line_ended = false;
  while (done < limit && !line_ended) {
    if (begin_ == end_ && !refill()) break;
    done += mode_ == Mode::kText
                ? take_characters<true, true>(dst + done, limit - done, line_ended)
                : take_characters<false, true>(dst + done, limit - done, line_ended);
  }
  // A line cut short by a read error is not delivered.
  if (done == 0 || failed_) return 0;
  dst[done] = '\0';
  return done;
}

}  // namespace platform
