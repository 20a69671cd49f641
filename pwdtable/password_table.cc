#include "pwdtable/password_table.h"

#include "platform/answer.h"
#include "pwdtable/header_line.h"
#include "pwdtable/password_grid.h"
#include "pwdtable/password_scan.h"

namespace pwdtable {

using platform::report;

ExitStatus print_password_table(platform::InStream& file, platform::OutStream& out,
                                platform::OutStream& err, const char* const* header_words,
                                int header_count) {
  const PasswordFound found = scan_for_password(file);
  // A file that could not be read to its end may hold a later Password
  // line, so what was found is not trusted.
  if (file.failed()) return report(err, kReadFailed);
  if (found.lines == 0) return report(err, kNoPasswordFound);
  if (found.lines > 1) err.print(kMultiplePasswordsWarning);

  // Nothing reaches standard output before this point, so a failed run
  // leaves it empty.
  write_header_line(out, header_words, header_count);
  write_column_labels(out);
  write_password_grid(out, found.value);
  return platform::finish_answer(out, err, kSuccess, kOutputNotWritten);
}

}  // namespace pwdtable
