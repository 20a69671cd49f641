#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace converter {

// The node command under construction, as NUL-terminated text. The reload
// line adds an LF, so a command holds at most 68 characters; what a
// translator would put beyond that is dropped, which cuts the command short
// instead of writing past the buffer.
class Command {
 public:
  static constexpr int kSize = 70;
  static constexpr int kLongest = kSize - 2;

  // A run is copied in whole blocks of kBlock bytes, up to kBlock more
  // than the run: its source must be readable that far past it.
  static constexpr int kBlock = 16;
  // The longest run copied at once: the whole line buffer.
  static constexpr int kLongestRun = 80;
  // A command is built in kRoom bytes, what lies past its text there being
  // no part of it. A copy starts at the longest command's end at most and
  // writes kLongestRun bytes at most; a translator stores fewer than kBlock
  // characters between two copies, and such stores go where the position
  // stands, past the longest command too, to be dropped.
  static constexpr int kRoom = kLongest + kLongestRun + kBlock;

  // A command built in the kRoom bytes at `place`. It is a value, which a
  // translator keeps in registers while it builds: built through a
  // reference, every store of a character made the compiler store and load
  // the command position again, as the character might have landed on it.
  explicit Command(char* place) : bytes_(place) {}

  // The same command, moved to the kRoom bytes at `place`.
  Command moved_to(char* place) const {
    Command moved = *this;
    if (place != bytes_) std::memcpy(place, bytes_, kSize);
    moved.bytes_ = place;
    return moved;
  }

  // Puts `word`, its trailing blank(s) included, at the start of a new
  // command, as a copy of its known length.
  void start(std::string_view word) {
    const std::size_t kept = word.size() < kLongest ? word.size() : kLongest;
    std::memcpy(bytes_, word.data(), kept);
    position_ = static_cast<int>(word.size());
    holds_line_end_ = false;
  }

  // Stores `c`, or the characters of `text`, a few, and moves on.
  void store(char c) {
    bytes_[position_] = c;
    if (c == '\n' || c == '\0') holds_line_end_ = true;
    ++position_;
  }
  void store(std::string_view text) {
    std::memcpy(bytes_ + position_, text.data(), text.size());
    position_ += static_cast<int>(text.size());
  }

  // Stores `count` characters (at most kLongestRun) from `from`, which is
  // readable kBlock bytes past them, and moves on past them; a run of text,
  // or one that holds a line end (LF or NUL) too. The first block is copied
  // whatever the count, even none.
  enum class Run { kText, kWithLineEnd };
  void append(const char* from, int count, Run run) {
    if (run == Run::kWithLineEnd) holds_line_end_ = true;
    position_ = end();
    char* const to = bytes_ + position_;
    std::memcpy(to, from, kBlock);
    for (int at = kBlock; at < count; at += kBlock) std::memcpy(to + at, from + at, kBlock);
    position_ += count;
  }

  // Where the next character goes; past the longest command, what is stored
  // is dropped.
  int position() const { return position_; }
  // Moves the command position on by one, over a blank, which is stored
  // here, not put there by blanking the buffer for every command.
  void skip_column() { store(' '); }

  // Ends the command's text at the command position, for text(): a writer
  // that takes length() characters needs no end.
  void finish() { bytes_[end()] = '\0'; }
  // The finished command. A line end that a copy took from the line ends it
  // early: at a copied NUL, after a copied LF.
  const char* text() const { return bytes_; }

  // Whether a copy took a line end from the line into the command. Only
  // then can its text end before the command position, or hold an LF;
  // otherwise it is length() characters of plain text.
  bool holds_line_end() const { return holds_line_end_; }
  std::size_t length() const { return static_cast<std::size_t>(end()); }

  // Appends the LF of the reload line to the finished text, in place, and
  // returns the length of the line; text() then ends with that LF. There is
  // always room: the text holds 68 characters at most.
  std::size_t add_line_end() {
    const std::size_t text_end = std::strlen(bytes_);
    bytes_[text_end] = '\n';
    bytes_[text_end + 1] = '\0';
    return text_end + 1;
  }

 private:
  // Where the text ends: at the command position, or at the longest
  // command's end.
  int end() const { return position_ < kLongest ? position_ : kLongest; }

  char* bytes_;
  int position_ = 0;
  bool holds_line_end_ = false;
};

}  // namespace converter
