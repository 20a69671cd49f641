# Run by cpack once the files are staged, before the package is made: the
# staged tree gets what a Debian package must hold and holds it as Debian
# does.
#
# - The dependencies are found by dpkg-shlibdeps, which needs file to tell
#   the programs from the other files. Without either the package would name
#   no dependency, so it is not made.
# - /usr/share/doc/nodetools gets the copyright file, machine-readable, made
#   from LICENSE (which it replaces there, as the one place of the licence)
#   and the Debian changelog.
# - The manual pages, the changelog and every other document larger than
#   4 KiB except the examples are compressed with gzip -9n: no name or time
#   stamp inside, so the same files give the same bytes.
cmake_minimum_required(VERSION 3.25)
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

foreach(tool_package dpkg-shlibdeps:dpkg-dev file:file)
  string(REPLACE ":" ";" tool_package "${tool_package}")
  list(GET tool_package 0 tool)
  list(GET tool_package 1 package)
  find_program(${tool}_program ${tool})
  if(NOT ${tool}_program)
    message(FATAL_ERROR
      "The Debian package needs ${tool} to find its dependencies: apt-get install ${package}")
  endif()
endforeach()
find_program(gzip_program gzip REQUIRED)

file(GLOB_RECURSE doc_dirs LIST_DIRECTORIES true
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/${CPACK_PACKAGE_NAME}")
list(FILTER doc_dirs INCLUDE REGEX "/share/doc/${CPACK_PACKAGE_NAME}$")
if(NOT doc_dirs)
  message(FATAL_ERROR "No share/doc/${CPACK_PACKAGE_NAME} in the staged package")
endif()
list(GET doc_dirs 0 doc_dir)

# The copyright file: the licence's text below its License field, each line
# indented by a blank and an empty line written as " .".
file(READ "${CPACK_NODETOOLS_LICENSE}" licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${licence}")
set(NODETOOLS_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" text_start)
string(SUBSTRING "${licence}" ${text_start} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " NODETOOLS_LICENSE_TEXT " ${licence}")
configure_file("${CPACK_NODETOOLS_DEBIAN_DIR}/copyright.in" "${doc_dir}/copyright" @ONLY)
file(REMOVE "${doc_dir}/LICENSE")

file(COPY_FILE "${CPACK_NODETOOLS_DEBIAN_DIR}/changelog" "${doc_dir}/changelog")

file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.[1-9]")
list(FILTER pages INCLUDE REGEX "/man/man[1-9]/[^/]+$")
file(GLOB_RECURSE docs "${doc_dir}/*")
list(FILTER docs EXCLUDE REGEX "/examples/|/copyright$")
foreach(file IN LISTS pages docs)
  file(SIZE "${file}" size)
  if(file IN_LIST pages OR file MATCHES "/changelog$" OR size GREATER 4096)
    execute_process(COMMAND ${gzip_program} -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
