#include "platform/stream_mode.h"

namespace platform {

// CR LF, which a text stream makes of every LF.
const Mode kHostText = Mode::kText;

}  // namespace platform
