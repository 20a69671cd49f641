#pragma once

namespace platform {

// How a stream treats line ends. A text stream behaves as it did on the
// node operator's original system, whatever the host: reading drops every CR
// and ends the input at the first Ctrl-Z; writing sends every LF as CR LF.
// A binary stream passes every byte unchanged in both directions.
enum class Mode { kText, kBinary };

// The line ends of the host's own text, for what the tools answer of their
// own accord (--help, --version, an image sum) rather than as the node's
// tools always have: a script on the host takes those answers as lines of
// its own. CR LF on Windows, LF elsewhere (stream_mode_HOST.cc).
extern const Mode kHostText;

}  // namespace platform
