# How the programs take the language's runtime on Linux. A tool that runs for
# a moment on a small file spends much of that moment loading shared
# libraries, so libstdc++ and libgcc are linked into each program and only
# libc is loaded, as Debian expects of a package's programs. With
# NODETOOLS_STATIC_RUNTIME libc is linked in too, and the program loads
# nothing at all.
#
# Not for a sanitizer build: the sanitizers' runtimes are shared libraries.

if(nodetools_sanitized)
  if(NODETOOLS_STATIC_RUNTIME)
    message(FATAL_ERROR "NODETOOLS_STATIC_RUNTIME does not go with the sanitizers")
  endif()
  return()
endif()

# Of the runtime linked in, only what a program calls is kept: ravlin
# shrinks to an eighth of its size, and has that much less to map at start.
add_link_options(LINKER:--gc-sections)
if(NODETOOLS_STATIC_RUNTIME)
  add_link_options(-static)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_link_options(-static-libstdc++ -static-libgcc)
  # A program that loads libc is position independent, so that the loader
  # can place it anywhere.
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
