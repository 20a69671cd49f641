# The optimised builds are the release: a build that names no type is one,
# and each is optimised across files. The converter's path for a line runs
# through the reader, the scanners and the translators, each in a file of
# its own, which only optimisation across files inlines together. The
# Debian package gets the same from Debian's own flags (debian/rules).
#
# Not for a sanitizer build, which is about finding faults, not speed.

if(NOT CMAKE_CONFIGURATION_TYPES AND NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The build type" FORCE)
endif()

if(nodetools_sanitized OR DEFINED CMAKE_INTERPROCEDURAL_OPTIMIZATION
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()
include(CheckIPOSupported)
check_ipo_supported(RESULT nodetools_ipo OUTPUT nodetools_ipo_output LANGUAGES CXX)
if(nodetools_ipo)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
else()
  message(STATUS "Not optimised across files: ${nodetools_ipo_output}")
endif()
