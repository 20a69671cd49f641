// The parameter values are numbered through the whole capture; the number
// is counted on in its decimal digits, where a carry may run through every
// digit and give the number one more.

#include "converter/parm_number.h"

#include <string>

#include <gtest/gtest.h>

namespace converter {
namespace {

TEST(ParmNumber, CountsOnAsTheDecimalNumbersDo) {
  ParmNumber number;
  for (long long expected = 1; expected <= 1'000'001; ++expected) {
    ASSERT_EQ(number.text_and_blank(), std::to_string(expected) + " ");
    number.advance();
  }
}

}  // namespace
}  // namespace converter
