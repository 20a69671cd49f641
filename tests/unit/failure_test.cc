// A failure's message reaches the operator as it is written, with the name
// it reports taken character for character, and a message that would not
// does not compile.

#include "platform/failure.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/out_stream.h"
#include "platform/stream_mode.h"

namespace {

using platform::Mode;
using platform::OutStream;

TEST(Failure, AReportedNameIsTakenCharacterForCharacter) {
  static OutStream out;
  static char sink[256];
  out.open_memory(sink, sizeof sink, Mode::kText);
  const platform::Failure<int> with_name{2, "Cannot open '%s' for reading\n"};
  const platform::Failure<int> plain{3, "No password entry found.\n"};
  EXPECT_EQ(platform::report(out, with_name, "%d %s\nx"), 2);
  EXPECT_EQ(platform::report(out, plain), 3);
  out.flush();
  EXPECT_EQ(std::string(sink, out.memory_size()),
            "Cannot open '%d %s\r\nx' for reading\r\nNo password entry found.\r\n");
}

// A message that report() would print with a directive left in it does not
// compile as a Failure: these are what the constructor holds it to.
static_assert(platform::holds_at_most_one_detail("Cannot open '%s' for reading\n"));
static_assert(platform::holds_at_most_one_detail("no detail\n"));
static_assert(!platform::holds_at_most_one_detail("%s and %s\n"));
static_assert(!platform::holds_at_most_one_detail("%d records\n"));
static_assert(!platform::holds_at_most_one_detail("Error 100%.\n"));
static_assert(!platform::holds_at_most_one_detail("%%s\n"));

}  // namespace
