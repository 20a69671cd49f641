/*
 * Binds both console streams in text mode and drains them at the end.
 */
#include "platform/std_streams.h"

#include <cstdio>

namespace platform {

StdStreams::StdStreams() {
  // Comes before any output, so that Windows adds no second CR.
  prepare_standard_streams();
  out_.attach(stdout, Mode::kText);
  err_.attach(stderr, Mode::kText);
  out_.set_typed_text(TypedText::for_stream(stdout));
  err_.set_typed_text(TypedText::for_stream(stderr));
  err_.tie(&out_);
  err_.set_flush_each_call(true);
}

bool StdStreams::finish() {
  err_.flush();
  return out_.flush();
}

}  // namespace platform
