// The scans and copy rules decide every command the converter writes, and
// their windows reach past the end of the line on purpose, so they are
// pinned down here on lines read as the converter reads them.

#include "converter/scan.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "converter/command.h"
#include "converter/line.h"
#include "tests/unit/read_line.h"

namespace converter {
namespace {

int skipped(const Line& line, int from) {
  Scan scan(line, from);
  scan.skip_blanks();
  return scan.position();
}

int found_blank(const Line& line, int from) {
  Scan scan(line, from);
  scan.find_blank();
  return scan.position();
}

struct Copied {
  std::string text;  // the bytes the copy stored, as far as the command keeps them
  int scan_at;
};

// A command with a buffer of its own, zeroed as the conversion's spare one.
struct CommandInBuffer {
  char bytes[Command::kRoom] = {};
  Command command{bytes};
};

Copied copied(const Line& line, void (Scan::*rule)(Command&), int from) {
  CommandInBuffer built;
  Command& command = built.command;
  command.start("");
  Scan scan(line, from);
  (scan.*rule)(command);
  const int kept = std::min(command.position(), Command::kLongest);
  return {std::string(command.text(), static_cast<std::size_t>(kept)), scan.position()};
}

const char kExample[] = "N0CALL  44.1.2.3\n";

TEST(Scanner, WorkedExampleOnALaterLine) {
  const Line line = read_line(kExample, false);
  EXPECT_EQ(skipped(line, 6), 8);
  EXPECT_EQ(skipped(line, 0), 0);
  EXPECT_EQ(skipped(line, 16), kNoPosition);  // LF, NUL and fill blanks
  EXPECT_EQ(found_blank(line, 0), 6);
  EXPECT_EQ(found_blank(line, 8), 18);  // the first fill blank after the NUL
}

TEST(Scanner, FindBlankSeesNoBlankAfterTheFirstLine) {
  EXPECT_EQ(found_blank(read_line(kExample, true), 8), kNoPosition);
}

TEST(Scanner, WindowsAreTwentyOneAndTwentyColumns) {
  EXPECT_EQ(skipped(read_line("                    X", false), 0), 20);  // X at column 20
  EXPECT_EQ(skipped(read_line("                    X", false), 1), 20);
  EXPECT_EQ(skipped(read_line("                     X", false), 0), kNoPosition);  // at 21

  const Line blank_at_20 = read_line("xxxxxxxxxxxxxxxxxxxx y", true);
  EXPECT_EQ(found_blank(blank_at_20, 0), kNoPosition);
  EXPECT_EQ(found_blank(blank_at_20, 1), 20);
  EXPECT_EQ(found_blank(blank_at_20, 20), 20);
}

TEST(Scanner, WindowsStopAtTheBufferEnd) {
  // Column 78 holds the last character a line can hold.
  const Line last = read_line(std::string(78, ' ') + 'Z', false);
  EXPECT_EQ(skipped(last, 70), 78);
  EXPECT_EQ(skipped(last, 79), kNoPosition);
  EXPECT_EQ(skipped(last, 80), kNoPosition);
  // Column 79 holds the NUL.
  EXPECT_EQ(found_blank(read_line(std::string(79, 'x'), false), 65), kNoPosition);
}

// The scans a column at a time: what the scans, which search the sets of
// columns the line found, must give from every column, on lines whose ends
// fall on either side of the first 64 columns.
int scanned_a_column_at_a_time(const Line& line, int from, int width, bool (*stops)(char)) {
  if (from < 0) return kNoPosition;
  for (int column = from; column < from + width && column < Line::kSize; ++column) {
    if (stops(line.bytes()[column])) return column;
  }
  return kNoPosition;
}

TEST(Scanner, EachScanDoesWhatOneColumnAtATimeDoes) {
  auto is_character = [](char c) { return c != ' ' && c != '\0' && c != '\n'; };
  auto is_blank = [](char c) { return c == ' '; };
  std::vector<std::string> lines = {"x", "\n", "A B C\n", std::string(21, ' ') + "X\n"};
  for (std::size_t length = 58; length <= 66; ++length) {
    std::string text;
    for (std::size_t column = 0; column < length; ++column) text += column % 9 == 4 ? ' ' : 'a';
    lines.push_back(text);
    lines.push_back(text + "\n");
    lines.emplace_back(length, 'x');
    lines.push_back(std::string(length - 1, ' ') + "y\n");
  }
  for (const std::string& text : lines) {
    for (bool first_line : {true, false}) {
      for (Reading reading : {Reading::kInSteps, Reading::kInPlace}) {
        const Line line = read_line(text, first_line, reading);
        for (int from = -1; from <= Line::kSize; ++from) {
          EXPECT_EQ(skipped(line, from), scanned_a_column_at_a_time(line, from, 21, is_character))
              << "from " << from << " line \"" << text << '"';
          EXPECT_EQ(found_blank(line, from), scanned_a_column_at_a_time(line, from, 20, is_blank))
              << "from " << from << " line \"" << text << '"';
        }
      }
    }
  }
}

TEST(Scanner, NoPositionFindsNothing) {
  const Line line = read_line("A B C", false);
  EXPECT_EQ(skipped(line, kNoPosition), kNoPosition);
  EXPECT_EQ(found_blank(line, kNoPosition), kNoPosition);
}

TEST(CopyRules, WorkedExample) {
  const Line line = read_line(kExample, false);
  Copied field = copied(line, &Scan::copy_field, 8);
  EXPECT_EQ(field.text, "44.1.2.3");
  EXPECT_EQ(field.scan_at, 16);
  Copied until_blank = copied(line, &Scan::copy_until_blank, 8);
  EXPECT_EQ(until_blank.text, std::string("44.1.2.3\n\0", 10));
  EXPECT_EQ(until_blank.scan_at, 18);
  Copied rest = copied(line, &Scan::copy_rest_of_line, 0);
  EXPECT_EQ(rest.text, "N0CALL  44.1.2.3");
  EXPECT_EQ(rest.scan_at, 16);
  Copied first = copied(line, &Scan::copy_first_field, 0);
  EXPECT_EQ(first.text, "N0CALL");
  EXPECT_EQ(first.scan_at, 6);
}

TEST(CopyRules, FirstFieldStopsAfterTwentyCharacters) {
  Copied first =
      copied(read_line("ABCDEFGHIJKLMNOPQRSTUVWXY rest", false), &Scan::copy_first_field, 0);
  EXPECT_EQ(first.text, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(first.scan_at, 20);
}

TEST(CopyRules, CopyUntilBlankStopsAtTheBufferEnd) {
  // NULs to the end: no blank anywhere. Everything to the end of the buffer
  // is copied, as far as the command holds it.
  Copied all = copied(read_line("AB\n", true), &Scan::copy_until_blank, 0);
  EXPECT_EQ(all.text, "AB\n" + std::string(Command::kLongest - 3, '\0'));
  EXPECT_EQ(all.scan_at, Line::kSize);
}

TEST(CopyRules, NothingIsCopiedFromNoPosition) {
  const Line line = read_line("VALUE\n", false);
  for (auto rule : {&Scan::copy_field, &Scan::copy_until_blank, &Scan::copy_rest_of_line,
                    &Scan::copy_first_field, &Scan::copy_char}) {
    Copied none = copied(line, rule, kNoPosition);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(none.scan_at, kNoPosition);
  }
}

// The copy rules a character at a time through copy_char(): what the
// copies, which find the end of a run and then copy it whole, must do
// exactly, up to the cut of the longest command, and the line end they
// take along with it.
void model_copy(int rule, Scan& scan, const Line& line, Command& command) {
  auto is_end = [rule](char c) {
    const bool line_end = c == '\0' || c == '\n';
    return rule == 1 ? c == ' ' || line_end : rule == 2 ? line_end : c == ' ';
  };
  const int limit = rule == 3 ? 20 : Line::kSize;
  for (int taken = 0; taken < limit; ++taken) {
    if (!Line::holds(scan.position()) || is_end(line.at(scan.position()))) return;
    scan.copy_char(command);
  }
}

TEST(CopyRules, EachCopyDoesWhatOneCharacterAtATimeDoes) {
  void (Scan::*const rules[])(Command&) = {&Scan::copy_until_blank, &Scan::copy_field,
                                           &Scan::copy_rest_of_line, &Scan::copy_first_field};
  const std::string lines[] = {
      "44.236.117.71   24    Port 12   44.171.23.30\n",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQ",
      std::string("nul\0inside the line", 19) + "\n",
      "  > 1 AFKL:F9AN        97 !\n",
      std::string(70, 'a') + " bcdefgh",
      // Lines whose NUL stands on either side of the first word's end.
      std::string(61, 'a') + "\n",
      std::string(62, 'b'),
      std::string(60, 'c') + " d\n",
      std::string(59, 'e') + " f g",
  };
  // Command words that leave the command position short of, near and past
  // the end of the longest command.
  const std::string words[] = {"", "arp ", std::string(55, 'w'), std::string(63, 'w'),
                               std::string(Command::kLongest, 'w')};
  for (const std::string& text : lines) {
    for (auto [first_line, reading] :
         {std::pair{true, Reading::kInSteps}, std::pair{false, Reading::kInSteps},
          std::pair{true, Reading::kInPlace}, std::pair{false, Reading::kInPlace}}) {
      const Line line = read_line(text, first_line, reading);
      for (int rule = 0; rule < 4; ++rule) {
        for (const std::string& word : words) {
          for (int from = -1; from <= Line::kSize; ++from) {
            CommandInBuffer fast_buffer;
            CommandInBuffer model_buffer;
            Command& fast = fast_buffer.command;
            Command& model = model_buffer.command;
            fast.start(word.c_str());
            model.start(word.c_str());
            Scan fast_scan(line, from);
            Scan model_scan(line, from);
            (fast_scan.*rules[rule])(fast);
            model_copy(rule, model_scan, line, model);
            // One more character shows where each command position stands.
            fast.store('|');
            model.store('|');
            fast.finish();
            model.finish();
            ASSERT_EQ(fast.length(), model.length());
            EXPECT_EQ(std::memcmp(fast.text(), model.text(), fast.length() + 1), 0)
                << "rule " << rule << " from " << from << " word " << word.size() << " line "
                << text;
            EXPECT_EQ(fast_scan.position(), model_scan.position());
            // Whether a line end was taken along decides how the command is
            // written: as plain text of its length, or searched for its end.
            EXPECT_EQ(fast.holds_line_end(), model.holds_line_end())
                << "rule " << rule << " from " << from << " line " << text;
          }
        }
      }
    }
  }
}

// What probe `probe` of a scan, a copy rule, a byte or a search gives from
// column `from` of the `lines`-th line of `capture_bytes`, asked before the
// line is stored or after.
std::string probed(const std::string& capture_bytes, int lines, int probe, int from, bool stored) {
  platform::InStream capture;
  capture.open_memory(capture_bytes.data(), capture_bytes.size(), platform::Mode::kText);
  Line line;
  for (int read = 0; read < lines; ++read) {
    EXPECT_TRUE(line.read(capture));
  }
  if (stored) (void)line.bytes();
  void (Scan::*const rules[])(Command&) = {&Scan::copy_field, &Scan::copy_until_blank,
                                           &Scan::copy_rest_of_line, &Scan::copy_first_field,
                                           &Scan::copy_char};
  switch (probe) {
    case 0:
      return std::to_string(skipped(line, from));
    case 1:
      return std::to_string(found_blank(line, from));
    case 2:
      return std::string(1, line.at(from));
    case 3:
      return std::to_string(line.find<':'>(from)) + ' ' + std::to_string(line.find<'}'>(from));
    default:
      const Copied copy = copied(line, rules[probe - 4], from);
      return copy.text + ' ' + std::to_string(copy.scan_at);
  }
}

TEST(Scanner, ALineTakenInPlaceScansAsItsStoredCopy) {
  // A line is scanned and copied where the reader left it, and stored in
  // the line buffer only when something asks for what follows it there:
  // every scan must give the same, the bytes past its end read the same.
  const std::string texts[] = {"N0CALL  44.1.2.3",
                               "> 1 NODE1:N0CALL-2 200!",
                               "A}B: C",
                               std::string(47, 'x') + " 48",
                               std::string(61, 'a') + " b",
                               "",
                               "44.1.2.3            AX.25   N0CALL-1   1"};
  for (const std::string& text : texts) {
    for (const std::string end : {"\r\n", "\n", "\rx", text.empty() ? "\n" : ""}) {
      for (int lines : {1, 2}) {
        // A line after it, so that what follows it in place is no fill.
        std::string capture_bytes = lines == 1 ? "" : "before\r\n";
        capture_bytes += text;
        capture_bytes += end;
        if (!end.empty()) capture_bytes += "a: } line:}\r\n";
        for (int probe = 0; probe < 9; ++probe) {
          for (int from = -1; from <= Line::kSize; ++from) {
            EXPECT_EQ(probed(capture_bytes, lines, probe, from, false),
                      probed(capture_bytes, lines, probe, from, true))
                << "probe " << probe << " from " << from << " line \"" << text << '"';
          }
        }
      }
    }
  }
}

TEST(CommandBuffer, SkippedColumnsShowAsBlanksAndLongCommandsAreCut) {
  CommandInBuffer word_alone_buffer;
  Command& word_alone = word_alone_buffer.command;
  word_alone.start("arp ");
  word_alone.finish();
  EXPECT_STREQ(word_alone.text(), "arp ");

  const Line line = read_line("A B", false);
  CommandInBuffer skipped_column_buffer;
  Command& skipped_column = skipped_column_buffer.command;
  skipped_column.start("x ");
  Scan scan(line);
  scan.copy_char(skipped_column);
  skipped_column.skip_column();
  scan.move_to(2);
  scan.copy_char(skipped_column);
  skipped_column.finish();
  EXPECT_STREQ(skipped_column.text(), "x A B");

  CommandInBuffer cut_buffer;
  Command& cut = cut_buffer.command;
  cut.start("mode ");
  const Line long_line = read_line(std::string(70, 'L'), false);
  Scan rest(long_line);
  rest.copy_rest_of_line(cut);
  cut.finish();
  EXPECT_EQ(std::string(cut.text()), "mode " + std::string(63, 'L'));
  EXPECT_EQ(rest.position(), 70);  // the scan itself runs on to the line's end
  // The reload line's LF goes where the text ends, and always fits.
  EXPECT_EQ(cut.add_line_end(), 69u);
  EXPECT_EQ(std::string(cut.text()), "mode " + std::string(63, 'L') + "\n");
}

}  // namespace
}  // namespace converter
