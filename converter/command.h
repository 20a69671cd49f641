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
  // A command is built in kRoom bytes: its kSize, and past them the room
  // that its copies write beyond its text. What lies past the text there is
  // no part of the command.
  static constexpr int kRoom = kLongest + kLongestRun + kBlock;
  static_assert(kRoom >= kLongest + kBlock);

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
  // command. Defined here, so that the copy of each translator's word is
  // compiled as a copy of its known length.
  void start(std::string_view word) {
    const std::size_t kept = word.size() < kLongest ? word.size() : kLongest;
    std::memcpy(bytes_, word.data(), kept);
    position_ = static_cast<int>(word.size());
    holds_line_end_ = false;
  }

  // Stores `c` at the command position and moves on.
  void store(char c) {
    bytes_[end()] = c;
    if (c == '\n' || c == '\0') holds_line_end_ = true;
    ++position_;
  }

  // Stores the characters of `text`, a few, and moves on past them.
  void store(std::string_view text) {
    std::memcpy(bytes_ + end(), text.data(), text.size());
    position_ += static_cast<int>(text.size());
  }

  // Stores `count` characters (at most kLongestRun) from `from`, which is
  // readable kBlock bytes past them, and moves on past them; the caller
  // says whether a line end (LF or NUL) is among them. The first block is
  // copied whatever the count, even none.
  void append(const char* from, int count, bool line_end) {
    if (line_end) holds_line_end_ = true;
    char* const to = bytes_ + end();
    int at = 0;
    do {
      std::memcpy(to + at, from + at, kBlock);
      at += kBlock;
    } while (at < count);
    position_ += count;
  }

  // Where the next character goes; past the longest command, what is stored
  // is dropped.
  int position() const { return position_; }

  // Moves the command position on by one, over a blank. The blank is
  // stored here, not put there by blanking the whole buffer at the start
  // of every command.
  void skip_column() { store(' '); }

  // Ends the command's text at the command position.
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
  std::size_t add_line_end();

 private:
  // Where the text ends: at the command position, or at the longest
  // command's end, where what is stored past it goes, to be dropped.
  int end() const { return position_ < kLongest ? position_ : kLongest; }

  char* bytes_;
  // Where the next character goes. It may run past the longest command;
  // what is stored there is dropped.
  int position_ = 0;
  bool holds_line_end_ = false;
};

}  // namespace converter
