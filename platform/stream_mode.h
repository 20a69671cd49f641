#pragma once

namespace platform {

// How a stream treats line ends. A text stream behaves as it did on the
// node operator's original system, whatever the host: writing sends every LF
// as CR LF; reading ends the input at the first Ctrl-Z and drops the CRs
// before an LF, so that CR LF (or CR CR LF) reads as LF. A CR that no LF
// follows ends a line as an LF would: a node ends every line it sends with
// a CR alone, and a terminal program's raw log of a session keeps them so.
// A binary stream passes every byte unchanged in both directions.
enum class Mode { kText, kBinary };

// The line ends of the host's own text, for what the tools answer of their
// own accord (--help, --version, an image sum) rather than as the node's
// tools always have: a script on the host takes those answers as lines of
// its own. CR LF on Windows, LF elsewhere (stream_mode_HOST.cc).
extern const Mode kHostText;

}  // namespace platform
