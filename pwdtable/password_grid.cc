#include "pwdtable/password_grid.h"

namespace pwdtable {

namespace {

constexpr int kRows = 9;
constexpr int kColumns = 10;
constexpr char kEmptyCell[] = "    ";

}  // namespace

void write_column_labels(platform::OutStream& out) {
  out.print("\n\n\n\n\n                    x0  x1  x2  x3  x4  x5  x6  x7  x8  x9\n");
}

void write_password_grid(platform::OutStream& out, const char* password) {
  const char* cursor = password;
  for (int row = 0; row < kRows; ++row) {
    out.print("\n                 ", row, "x ");
    for (int column = 0; column < kColumns; ++column) {
      // Position 00 has no character: the first one is number 01.
      bool first_cell = row == 0 && column == 0;
      if (first_cell || *cursor == '\0') {
        out.print(kEmptyCell);
      } else {
        // Each character sits directly under the digit of its column label.
        out.print(' ', *cursor++, "  ");
      }
    }
    out.print("\n");
  }
}

}  // namespace pwdtable
