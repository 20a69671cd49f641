// The scanners and copy rules decide every command the converter writes,
// and their windows reach past the end of the line on purpose, so they are
// pinned down here on lines placed straight into the line buffer.

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "converter/command_buffer.h"
#include "converter/driver.h"
#include "converter/line_buffer.h"
#include "converter/scanner.h"

namespace converter {
namespace {

// Puts `text` and its NUL in the line buffer as the reader would: over NULs
// for the first line of a capture, over blanks for every later one.
void place_line(const char* text, bool first_line) {
  reset_state();
  if (!first_line) blank_line();
  std::memcpy(line, text, std::strlen(text) + 1);
}

std::string copied(void (*rule)(), int from) {
  start_command("");
  scan_position = from;
  rule();
  finish_command();
  return std::string(command, command + std::min(command_position, kLongestCommand));
}

const char kExample[] = "N0CALL  44.1.2.3\n";

TEST(Scanner, WorkedExampleOnALaterLine) {
  place_line(kExample, false);
  EXPECT_EQ(skip_blanks(6), 8);
  EXPECT_EQ(skip_blanks(0), 0);
  EXPECT_EQ(skip_blanks(16), kNoPosition);  // LF, NUL and fill blanks
  EXPECT_EQ(find_blank(0), 6);
  EXPECT_EQ(find_blank(8), 18);  // the first fill blank after the NUL
}

TEST(Scanner, FindBlankSeesNoBlankAfterTheFirstLine) {
  place_line(kExample, true);
  EXPECT_EQ(find_blank(8), kNoPosition);
}

TEST(Scanner, WindowsAreTwentyOneAndTwentyColumns) {
  place_line("                    X", false);  // X at column 20
  EXPECT_EQ(skip_blanks(0), 20);
  EXPECT_EQ(skip_blanks(1), 20);
  place_line("                     X", false);  // X at column 21
  EXPECT_EQ(skip_blanks(0), kNoPosition);

  place_line("xxxxxxxxxxxxxxxxxxxx y", true);  // blank at column 20
  EXPECT_EQ(find_blank(0), kNoPosition);
  EXPECT_EQ(find_blank(1), 20);
  EXPECT_EQ(find_blank(20), 20);
}

TEST(Scanner, WindowsStopAtTheBufferEnd) {
  std::string text(78, ' ');
  text += 'Z';  // column 78, the last character a line can hold
  place_line(text.c_str(), false);
  EXPECT_EQ(skip_blanks(70), 78);
  EXPECT_EQ(skip_blanks(79), kNoPosition);
  EXPECT_EQ(skip_blanks(80), kNoPosition);
  std::string full(79, 'x');
  place_line(full.c_str(), false);
  EXPECT_EQ(find_blank(65), kNoPosition);  // column 79 holds the NUL
}

TEST(Scanner, NoPositionFindsNothing) {
  place_line("A B C", false);
  EXPECT_EQ(skip_blanks(kNoPosition), kNoPosition);
  EXPECT_EQ(find_blank(kNoPosition), kNoPosition);
}

// The scans as first written, a column at a time: what the scans, which
// look at a group of columns at a time, must find exactly.
int model_skip_blanks(int start) {
  if (start < 0) return kNoPosition;
  for (int column = start; column < std::min(start + 21, kLineSize); ++column) {
    const char c = line[column];
    if (c != ' ' && c != '\0' && c != '\n') return column;
  }
  return kNoPosition;
}

int model_find_blank(int start) {
  if (start < 0) return kNoPosition;
  for (int column = start; column < std::min(start + 20, kLineSize); ++column) {
    if (line[column] == ' ') return column;
  }
  return kNoPosition;
}

TEST(Scanner, EachScanFindsWhatAColumnAtATimeFinds) {
  const std::string lines[] = {
      "",
      "\n",
      "44.236.117.71   24    Port 12   44.171.23.30\n",
      "x                                       y                                     z",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQ",
      std::string("a\0 b\n c", 7) + "\n",
      "  > 1 AFKL:F9AN        97 !\n",
  };
  for (const std::string& text : lines) {
    for (bool first_line : {true, false}) {
      reset_state();
      if (!first_line) blank_line();
      const std::size_t length = std::min<std::size_t>(text.size(), kLongestLine);
      std::memcpy(line, text.data(), length);
      line[length] = '\0';
      for (int start = -1; start <= kLineSize; ++start) {
        EXPECT_EQ(skip_blanks(start), model_skip_blanks(start)) << start << " " << text;
        EXPECT_EQ(find_blank(start), model_find_blank(start)) << start << " " << text;
      }
    }
  }
}

TEST(CopyRules, WorkedExample) {
  place_line(kExample, false);
  EXPECT_EQ(copied(copy_field, 8), "44.1.2.3");
  EXPECT_EQ(scan_position, 16);
  EXPECT_EQ(copied(copy_until_blank, 8), std::string("44.1.2.3\n\0", 10));
  EXPECT_EQ(scan_position, 18);
  EXPECT_EQ(copied(copy_rest_of_line, 0), "N0CALL  44.1.2.3");
  EXPECT_EQ(scan_position, 16);
  EXPECT_EQ(copied(copy_first_field, 0), "N0CALL");
  EXPECT_EQ(scan_position, 6);
}

TEST(CopyRules, FirstFieldStopsAfterTwentyCharacters) {
  place_line("ABCDEFGHIJKLMNOPQRSTUVWXY rest", false);
  EXPECT_EQ(copied(copy_first_field, 0), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(scan_position, 20);
}

TEST(CopyRules, CopyUntilBlankStopsAtTheBufferEnd) {
  place_line("AB\n", true);  // NULs to the end: no blank anywhere
  // Everything to the end of the buffer is copied, as far as the command
  // holds it.
  EXPECT_EQ(copied(copy_until_blank, 0), "AB\n" + std::string(kLongestCommand - 3, '\0'));
  EXPECT_EQ(scan_position, kLineSize);
}

TEST(CopyRules, NothingIsCopiedFromNoPosition) {
  place_line("VALUE\n", false);
  for (auto rule : {copy_field, copy_until_blank, copy_rest_of_line, copy_first_field, copy_char}) {
    EXPECT_EQ(copied(rule, kNoPosition), "");
    EXPECT_EQ(scan_position, kNoPosition);
  }
}

// The copy rules as first written, a character at a time through
// copy_char(): what the copies, which go a group at a time where they can,
// must do exactly.
void model_copy(int rule) {
  auto is_end = [rule](char c) {
    const bool line_end = c == '\0' || c == '\n';
    return rule == 1 ? c == ' ' || line_end : rule == 2 ? line_end : c == ' ';
  };
  const int limit = rule == 3 ? 20 : kLineSize;
  for (int taken = 0; taken < limit; ++taken) {
    if (!in_line_buffer(scan_position) || is_end(line[scan_position])) return;
    copy_char();
  }
}

struct CopyResult {
  std::string command_bytes;
  int command_at;
  int scan_at;
  bool holds_line_end;
  bool operator==(const CopyResult&) const = default;
};

CopyResult run_copy(void (*rule)(), int model_rule, const char* word, int from) {
  start_command(word);
  scan_position = from;
  if (rule != nullptr) {
    rule();
  } else {
    model_copy(model_rule);
  }
  return {std::string(command, kCommandSize), command_position, scan_position,
          command_holds_line_end};
}

TEST(CopyRules, EachCopyDoesWhatOneCharacterAtATimeDoes) {
  void (*const rules[])() = {copy_until_blank, copy_field, copy_rest_of_line, copy_first_field};
  const std::string lines[] = {
      "44.236.117.71   24    Port 12   44.171.23.30\n",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQ",
      "x\ny z\n",
      std::string("nul\0inside the line", 19) + "\n",
      "  > 1 AFKL:F9AN        97 !\n",
      std::string(70, 'a') + " bcdefgh",
  };
  // Command words that leave the command position short of, near and past
  // the end of the longest command.
  const std::string words[] = {"", "arp ", std::string(55, 'w'), std::string(63, 'w'),
                               std::string(kLongestCommand, 'w')};
  for (const std::string& text : lines) {
    for (bool first_line : {true, false}) {
      reset_state();
      if (!first_line) blank_line();
      std::memcpy(line, text.data(), std::min<std::size_t>(text.size(), kLongestLine));
      line[std::min<std::size_t>(text.size(), kLongestLine)] = '\0';
      for (int rule = 0; rule < 4; ++rule) {
        for (const std::string& word : words) {
          for (int from = -1; from <= kLineSize; ++from) {
            EXPECT_TRUE(run_copy(rules[rule], 0, word.c_str(), from) ==
                        run_copy(nullptr, rule, word.c_str(), from))
                << "rule " << rule << " from " << from << " word " << word.size() << " line "
                << text;
          }
        }
      }
    }
  }
}

TEST(CommandBuffer, SkippedColumnsShowAsBlanksAndLongCommandsAreCut) {
  start_command("arp ");
  finish_command();
  EXPECT_STREQ(command, "arp ");

  place_line("A B", false);
  start_command("x ");
  scan_position = 0;
  copy_char();
  skip_column();
  scan_position = 2;
  copy_char();
  finish_command();
  EXPECT_STREQ(command, "x A B");

  std::string text(70, 'L');
  place_line(text.substr(0, 79).c_str(), false);
  start_command("mode ");
  scan_position = 0;
  copy_rest_of_line();
  finish_command();
  EXPECT_EQ(std::strlen(command), 68u);
  EXPECT_EQ(std::string(command), "mode " + std::string(63, 'L'));
  EXPECT_EQ(scan_position, 70);  // the scan itself runs on to the line's end
}

}  // namespace
}  // namespace converter
