// quidor: gives image part 2 of the node firmware a new help text, with the
// image sum that the operator's QUIDOR_IMAGE_SUM sets, if any.

#include <cstdlib>

#include "helptext/image_sum_setting.h"
#include "helptext/quidor.h"
#include "platform/tool_main.h"

int program_main(int argc, char** argv) {
  return platform::run_tool<helptext::Quidor>(argc, argv, std::getenv(helptext::kImageSumVariable));
}
