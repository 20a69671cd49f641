#pragma once

namespace platform {

// How a stream treats line ends. A text stream behaves as it did on the
// node operator's original system, whatever the host: reading drops every CR
// and ends the input at the first Ctrl-Z; writing sends every LF as CR LF.
// A binary stream passes every byte unchanged in both directions.
enum class Mode { kText, kBinary };

}  // namespace platform
