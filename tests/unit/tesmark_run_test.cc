// Whole runs of tesmark in process, on memory streams, as a fuzzer drives
// them: runs that follow one another, each a fresh object that starts
// clean; a table that does not fit where standard output goes; and a
// Password line longer than any line piece the scan delivers, handed in
// directly. The Password line rules are checked end to end, in
// tests/e2e/tesmark_cases.py.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/out_stream.h"
#include "pwdtable/exit_status.h"
#include "pwdtable/password_scan.h"
#include "pwdtable/tesmark.h"

namespace {

using platform::Mode;
using platform::OutStream;

struct RunResult {
  pwdtable::ExitStatus status;
  std::string out;
  std::string err;
};

char out_bytes[4096];
char err_bytes[4096];

// A fresh run each time, as in the program: nothing is left of the last.
RunResult run_on(const std::string& input, const char* const* words, int count,
                 std::size_t out_capacity = sizeof out_bytes) {
  OutStream out;
  OutStream err;
  out.open_memory(out_bytes, out_capacity, Mode::kText);
  err.open_memory(err_bytes, sizeof err_bytes, Mode::kText);
  pwdtable::Tesmark tesmark(out, err);
  tesmark.parameter_file().open_memory(input.data(), input.size(), Mode::kText);
  const pwdtable::ExitStatus status = tesmark.print_password_table(words, count);
  out.flush();
  err.flush();
  return {status, std::string(out_bytes, out.memory_size()),
          std::string(err_bytes, err.memory_size())};
}

TEST(PasswordLine, AStringLongerThanAnyLinePieceStillFits) {
  pwdtable::PasswordFound found;
  std::string piece = "Password=" + std::string(500, 'p');
  ASSERT_TRUE(pwdtable::take_password_line(piece.c_str(), found));
  EXPECT_EQ(std::strlen(found.value), pwdtable::kPasswordSize - 1);
}

TEST(Run, RunsInOneProcessDoNotSeeEachOther) {
  const char* header[] = {"Node"};
  RunResult first = run_on("Password=one\r\nPassword=two\r\n", header, 1);
  EXPECT_EQ(first.status, pwdtable::kSuccess);
  EXPECT_EQ(first.err, "Warning - Multiple passwords in file. Last one used.\r\n");

  RunResult second = run_on("Alias=HILL\r\n", header, 1);
  EXPECT_EQ(second.status, pwdtable::kNoPassword);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, "Error - No password entry found in file.\r\n");

  RunResult third = run_on("Password=two\r\n", header, 1);
  EXPECT_EQ(third.status, pwdtable::kSuccess);
  EXPECT_EQ(third.err, "");
  EXPECT_EQ(third.out, first.out);
  EXPECT_NE(third.out.find("0x      t   w   o  "), std::string::npos);
}

TEST(Run, ATableThatDoesNotFitIsNoSuccess) {
  RunResult result = run_on("Password=abc\r\n", nullptr, 0, 100);
  EXPECT_EQ(result.status, pwdtable::kCannotWriteOutput);
  EXPECT_EQ(result.err, "Error - Cannot write to standard output.\r\n");
}

TEST(Run, UsageWithoutAFileName) {
  char name[] = "tesmark";
  char* argv[] = {name, nullptr};
  OutStream out;
  OutStream err;
  out.open_memory(out_bytes, sizeof out_bytes, Mode::kText);
  err.open_memory(err_bytes, sizeof err_bytes, Mode::kText);
  EXPECT_EQ(pwdtable::Tesmark(out, err).run(1, argv), pwdtable::kUsage);
  out.flush();
  err.flush();
  EXPECT_EQ(out.memory_size(), 0u);
  EXPECT_EQ(std::string(err_bytes, 20), "Error - Usage is :\r\n");
}

}  // namespace
