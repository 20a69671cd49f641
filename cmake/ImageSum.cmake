# QUIDOR_IMAGE_SUM, the image sum of the supported firmware release that
# quidor expects unless an operator sets his own at run time: hex (0x1A2B)
# or decimal, checked here so that a mistyped setting fails the configure
# step. Sets quidor_image_sum to its decimal value.
set(QUIDOR_IMAGE_SUM "0x6D2E" CACHE STRING
    "Expected image sum of image part 2 (16-bit, hex such as 0x1A2B or decimal)")

if(QUIDOR_IMAGE_SUM MATCHES "^0[xX]0*([0-9a-fA-F]+)$")
  set(quidor_sum_digits "${CMAKE_MATCH_1}")
  string(LENGTH "${quidor_sum_digits}" quidor_sum_width)
  if(quidor_sum_width GREATER 4)
    message(FATAL_ERROR "QUIDOR_IMAGE_SUM=${QUIDOR_IMAGE_SUM} is not 0 to 65535")
  endif()
  math(EXPR quidor_image_sum "0x${quidor_sum_digits}")
elseif(QUIDOR_IMAGE_SUM MATCHES "^0*([0-9]+)$")
  set(quidor_sum_digits "${CMAKE_MATCH_1}")
  string(LENGTH "${quidor_sum_digits}" quidor_sum_width)
  if(quidor_sum_width GREATER 5 OR quidor_sum_digits GREATER 65535)
    message(FATAL_ERROR "QUIDOR_IMAGE_SUM=${QUIDOR_IMAGE_SUM} is not 0 to 65535")
  endif()
  set(quidor_image_sum "${quidor_sum_digits}")
else()
  message(FATAL_ERROR
    "QUIDOR_IMAGE_SUM=${QUIDOR_IMAGE_SUM} is not a number: give hex (0x1A2B) or decimal")
endif()
message(STATUS "quidor: expected image sum ${QUIDOR_IMAGE_SUM} (${quidor_image_sum})")
