// quidor's help text rule for the page, which asks it as the operator types
// in the help text editor: so that the count the page shows is the one the
// capacity report gives (HelpText::room()), and its view of the lines is of
// the help text a run would write. Linked into the page's quidor alone; the
// page puts the text where help_text_file_bytes() says and asks
// help_text_room(). One help text, kept for the page's stay, is all this
// holds.

#include <emscripten/em_macros.h>

#include "helptext/help_text.h"

namespace {

helptext::HelpText typed;

}  // namespace

extern "C" {

// Where the page puts the bytes of the help text file to be, and how many
// of them a run reads.
EMSCRIPTEN_KEEPALIVE unsigned char* help_text_file_bytes() { return typed.file_bytes(); }
EMSCRIPTEN_KEEPALIVE int help_text_file_size() { return helptext::kHelpTextReadSize; }

// Makes the help text of the first `count` bytes put there, in their place,
// and gives its room; help_text_length() bytes of it then stand there, the
// NUL included.
EMSCRIPTEN_KEEPALIVE int help_text_room(int count) {
  typed.take(static_cast<std::uint16_t>(count));
  return typed.room();
}
EMSCRIPTEN_KEEPALIVE int help_text_length() { return typed.length(); }

}  // extern "C"
