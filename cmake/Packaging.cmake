# The installable package: the three programs and their manual pages, as a
# Debian package made in a build directory with
#
#     cpack -G DEB
#
# Included from the top-level CMakeLists.txt after every install rule. The
# settings for other package kinds go in files of their own, included before
# this one: the last line here writes the package configuration.

set(CPACK_PACKAGE_NAME "nodetools")
set(CPACK_PACKAGE_VENDOR "Packet node tools project")
set(CPACK_PACKAGE_CONTACT "Packet node tools maintainers <nodetools@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console tools for the operator of a packet-radio network node")
# Wrapped as a Debian description is read: on a terminal of 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
Three command-line tools for the operator of an AX.25 and NET/ROM node
that routes IP: ravlin turns a recorded capture of the node's console
displays (ARP table, IP routes, locked NET/ROM routes, IP address, mode
and parameters) into a reload file of node commands; quidor checks image
part 2 of the node firmware and writes a new part 2 whose help text area
holds a plain text file; tesmark prints the node's password from its
parameter save file as a numbered grid.

Every file and message the tools write has CR LF line ends, on Linux as
on the node operator's own system.")
# A build with debugging information installs big programs; the package
# carries them stripped.
set(CPACK_STRIP_FILES ON)

# Debian
# The staged tree becomes a Debian one: copyright, changelog and compressed
# documents; and the package is not made without its dependencies.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_tree.cmake)
set(CPACK_NODETOOLS_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(CPACK_NODETOOLS_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "hamradio")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The changelog's latest entry is the package's version.
file(STRINGS ${CPACK_NODETOOLS_DEBIAN_DIR}/changelog changelog_top LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NOT changelog_top MATCHES "^${CPACK_PACKAGE_NAME} \\(${version_pattern}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog begins '${changelog_top}', "
                      "not an entry for ${CPACK_PACKAGE_NAME} ${PROJECT_VERSION}")
endif()

# A plain `cpack` on Linux makes the Debian package. Elsewhere the generator is
# left to the settings for that system, or to cpack -G.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CPACK_GENERATOR)
  set(CPACK_GENERATOR "DEB")
endif()

include(CPack)
