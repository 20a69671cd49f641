#include "platform/failure.h"

#include <cstring>

namespace platform {

void print_message(OutStream& to, const char* message, const char* detail) {
  const char* const place = std::strstr(message, "%s");
  if (place == nullptr) {
    to.print(message);
    return;
  }
  // Printed in pieces, as one call, so that standard error still takes the
  // whole message in one write.
  to.print(std::string_view(message, static_cast<std::size_t>(place - message)), detail, place + 2);
}

}  // namespace platform
