# QUIDOR_IMAGE_SUM, the image sum of the supported firmware release that
# quidor expects unless an operator sets his own at run time. It is read as
# quidor reads the operator's setting (helptext/image_sum_setting.cc), so
# that a value the build takes is one quidor would take, and a mistyped one
# fails the configure step. Sets quidor_image_sum to its decimal value, and
# quidor_image_sum_hex to the value as quidor prints it (0x6D2E), for the
# pages and the README.
#
# In script mode it checks a value alone and prints its decimal value:
#     cmake -DQUIDOR_IMAGE_SUM=0x1A2B -P cmake/ImageSum.cmake

set(quidor_default_image_sum "0x6D2E")

# quidor_image_sum_value(<text> <variable>): sets <variable> to the decimal
# value of the image sum <text>, or to the empty string when <text> is none:
# 0x and hex digits in any case, or decimal digits, 0 to 65535, leading zeros
# allowed; blanks, tabs, CR and LF around it are passed over. Only those
# four: string(STRIP) would pass over more than quidor does.
function(quidor_image_sum_value text variable)
  set(around "[ \t\r\n]*")
  set(value "")
  if(text MATCHES "^${around}0[xX]0*([0-9a-fA-F]+)${around}$")
    string(LENGTH "${CMAKE_MATCH_1}" width)
    if(width LESS_EQUAL 4)
      math(EXPR value "0x${CMAKE_MATCH_1}")
    endif()
  elseif(text MATCHES "^${around}0*([0-9]+)${around}$")
    string(LENGTH "${CMAKE_MATCH_1}" width)
    if(width LESS_EQUAL 5 AND CMAKE_MATCH_1 LESS_EQUAL 65535)
      set(value "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT DEFINED QUIDOR_IMAGE_SUM)
    set(QUIDOR_IMAGE_SUM "${quidor_default_image_sum}")
  endif()
else()
  set(QUIDOR_IMAGE_SUM "${quidor_default_image_sum}" CACHE STRING
      "Expected image sum of image part 2 (16-bit, hex such as 0x1A2B or decimal)")
endif()

quidor_image_sum_value("${QUIDOR_IMAGE_SUM}" quidor_image_sum)
if(quidor_image_sum STREQUAL "")
  message(FATAL_ERROR "QUIDOR_IMAGE_SUM=${QUIDOR_IMAGE_SUM} is not an image sum: "
                      "give 0x0000 to 0xFFFF in hex, or 0 to 65535 in decimal")
endif()
if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${quidor_image_sum}")
else()
  message(STATUS "quidor: expected image sum ${QUIDOR_IMAGE_SUM} (${quidor_image_sum})")
  math(EXPR quidor_image_sum_hex "${quidor_image_sum}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${quidor_image_sum_hex}" 2 -1 quidor_image_sum_hex)
  string(TOUPPER "${quidor_image_sum_hex}" quidor_image_sum_hex)
  string(PREPEND quidor_image_sum_hex "000")
  string(LENGTH "${quidor_image_sum_hex}" hex_length)
  math(EXPR hex_start "${hex_length} - 4")
  string(SUBSTRING "${quidor_image_sum_hex}" ${hex_start} 4 quidor_image_sum_hex)
  string(PREPEND quidor_image_sum_hex "0x")
endif()
