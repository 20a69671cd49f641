#include "platform/stream_mode.h"

namespace platform {

// LF, which a binary stream writes as it is.
const Mode kHostText = Mode::kBinary;

}  // namespace platform
