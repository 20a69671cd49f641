// What no command line can reach: runs of the password table in one
// process, each starting clean, and a Password line longer than any line
// piece the scan delivers, handed in directly. The Password line rules are
// checked end to end, in the tesmark tables.

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/in_stream.h"
#include "platform/out_stream.h"
#include "pwdtable/exit_status.h"
#include "pwdtable/password_scan.h"
#include "pwdtable/password_table.h"

namespace {

using platform::Mode;
using platform::OutStream;

struct RunResult {
  pwdtable::ExitStatus status;
  std::string out;
  std::string err;
};

RunResult run_on(const std::string& input, const char* const* words, int count) {
  static char out_bytes[4096];
  static char err_bytes[4096];
  static platform::InStream file;
  OutStream out;
  OutStream err;
  out.open_memory(out_bytes, sizeof out_bytes, Mode::kText);
  err.open_memory(err_bytes, sizeof err_bytes, Mode::kText);
  file.open_memory(input.data(), input.size(), Mode::kText);
  const pwdtable::ExitStatus status = pwdtable::print_password_table(file, out, err, words, count);
  out.flush();
  err.flush();
  return {status, std::string(out_bytes, out.memory_size()),
          std::string(err_bytes, err.memory_size())};
}

TEST(PasswordLine, AStringLongerThanAnyLinePieceStillFits) {
  pwdtable::PasswordFound found;
  std::string piece = "Password=" + std::string(500, 'p');
  const auto password = pwdtable::password_of(piece.c_str());
  ASSERT_TRUE(password);
  found.take(*password);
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

}  // namespace
