# The record of the tools. Each tool's directory registers its program once:
#
#     nodetools_add_tool(NAME ravlin CORE converter PAGE ravlin.1
#                        EXAMPLES ${PROJECT_SOURCE_DIR}/examples/capture.txt)
#
# NAME is the program's target, CORE the library of its logic (which the
# tests and the fuzz targets drive in process), PAGE its manual page, made
# from PAGE.in beside it with the release's version filled in, and EXAMPLES
# the files that its page and the README try it on (a name that ends in .txt
# is a text, any other file is binary, such as a file the build makes).
# WEB_SOURCES, if any, are linked into the program of the web page alone:
# what the page asks of the tool's logic besides its main.
#
# Whatever handles the tools as a set reads this record, never a list of its
# own: the install rules (Install.cmake), the Windows package
# (WindowsPackage.cmake), the fuzz targets, and, through tools.json in the
# build directory (nodetools_write_tool_record), the install and package
# checks, bench/run and examples/run.

# Where the examples are installed (Install.cmake), under the prefix, and
# the full path by which the pages and the README name them: for the Debian
# package /usr/share/doc/nodetools/examples.
set(nodetools_examples_destination ${CMAKE_INSTALL_DOCDIR}/examples)
set(NODETOOLS_EXAMPLES_DIR ${CMAKE_INSTALL_PREFIX}/${nodetools_examples_destination})

# The page that holds the tools for a web browser, nodetools.html, as a
# WebAssembly build made it (web/): installed (Install.cmake) and packaged
# (WindowsPackage.cmake, debian/rules) when given. Where it is installed,
# and the full path by which the manual pages name it.
set(NODETOOLS_WEB_PAGE "" CACHE FILEPATH
    "nodetools.html of a WebAssembly build, to install and package with the programs")
set(nodetools_web_page_destination ${CMAKE_INSTALL_DATADIR}/nodetools)
set(NODETOOLS_WEB_PAGE_INSTALLED
    ${CMAKE_INSTALL_PREFIX}/${nodetools_web_page_destination}/nodetools.html)

define_property(GLOBAL PROPERTY NODETOOLS_TOOLS
  BRIEF_DOCS "The registered tools, in the order of their registration")
define_property(TARGET PROPERTY NODETOOLS_CORE BRIEF_DOCS "The tool's core library")
define_property(TARGET PROPERTY NODETOOLS_PAGE BRIEF_DOCS "The tool's manual page, as built")
define_property(TARGET PROPERTY NODETOOLS_WINDOWS_PAGE
  BRIEF_DOCS "The tool's manual page for the Windows package, as built")
define_property(TARGET PROPERTY NODETOOLS_EXAMPLES BRIEF_DOCS "The tool's example files")
define_property(TARGET PROPERTY NODETOOLS_WEB_SOURCES
  BRIEF_DOCS "Sources of the tool's program for the web page alone")

function(nodetools_add_tool)
  cmake_parse_arguments(PARSE_ARGV 0 TOOL "" "NAME;CORE;PAGE" "EXAMPLES;WEB_SOURCES")
  foreach(required NAME CORE PAGE)
    if(NOT TOOL_${required})
      message(FATAL_ERROR "nodetools_add_tool: no ${required}")
    endif()
  endforeach()
  if(NOT TARGET ${TOOL_NAME} OR NOT TARGET ${TOOL_CORE})
    message(FATAL_ERROR "nodetools_add_tool(${TOOL_NAME}): "
                        "make the program and its core before registering them")
  endif()

  # The page names the release; it is built here, and installed and
  # packaged from the build tree. A template is one page for both hosts;
  # nodetools_host_page() makes each host's page of it.
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${TOOL_PAGE})
  set(windows_page ${CMAKE_CURRENT_BINARY_DIR}/windows/${TOOL_PAGE})
  set(configured ${CMAKE_CURRENT_BINARY_DIR}/${TOOL_PAGE}.configured)
  configure_file(${TOOL_PAGE}.in ${configured} @ONLY)
  nodetools_host_page(${configured} linux ${page})
  nodetools_host_page(${configured} windows ${windows_page})

  set(examples)
  foreach(example IN LISTS TOOL_EXAMPLES)
    cmake_path(ABSOLUTE_PATH example BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND examples ${example})
  endforeach()

  # Every program starts at the platform's entry point, which calls its
  # program_main().
  target_link_libraries(${TOOL_NAME} PRIVATE platform_entry)

  # A native build also puts the programs side by side in its bin/, as
  # links to them, so that one entry of PATH names them all: the README's
  # sessions begin so, from a source tree.
  if(NOT CMAKE_CROSSCOMPILING)
    set(link ${PROJECT_BINARY_DIR}/bin/${TOOL_NAME}${CMAKE_EXECUTABLE_SUFFIX})
    add_custom_command(OUTPUT ${link}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/bin
      COMMAND ${CMAKE_COMMAND} -E create_symlink
              $<PATH:RELATIVE_PATH,$<TARGET_FILE:${TOOL_NAME}>,${PROJECT_BINARY_DIR}/bin> ${link}
      DEPENDS ${TOOL_NAME} VERBATIM)
    add_custom_target(${TOOL_NAME}_on_path ALL DEPENDS ${link})
  endif()

  set(web_sources)
  foreach(source IN LISTS TOOL_WEB_SOURCES)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND web_sources ${source})
  endforeach()

  set_target_properties(${TOOL_NAME} PROPERTIES
    NODETOOLS_CORE ${TOOL_CORE} NODETOOLS_PAGE ${page} NODETOOLS_WINDOWS_PAGE ${windows_page}
    NODETOOLS_EXAMPLES "${examples}" NODETOOLS_WEB_SOURCES "${web_sources}")
  set_property(GLOBAL APPEND PROPERTY NODETOOLS_TOOLS ${TOOL_NAME})
endfunction()

# Writes `page`, the manual page `configured` as a reader on `host` (linux
# or windows) gets it. A passage of the template for one host only stands
# between two comment lines that name it,
#
#     .\" linux{                 .\" windows{
#     ...                        ...
#     .\" }linux                 .\" }windows
#
# and is left out of the other host's page: the Linux page is the one
# installed, the Windows page is rendered as the Windows package's text,
# where no passage may speak of Linux's files and shell alone. The file is
# rewritten only when its text changes.
function(nodetools_host_page configured host page)
  file(READ ${configured} text)
  foreach(kind linux windows)
    set(begin ".\\\" ${kind}{\n")
    set(end ".\\\" }${kind}\n")
    while(TRUE)
      string(FIND "${text}" "${begin}" begin_at)
      string(FIND "${text}" "${end}" end_at)
      if(begin_at EQUAL -1 AND end_at EQUAL -1)
        break()
      endif()
      if(begin_at EQUAL -1 OR end_at LESS begin_at)
        message(FATAL_ERROR "${configured}: a '${kind}{' passage without its end, or an end "
                            "without its start")
      endif()
      string(LENGTH "${begin}" begin_length)
      string(LENGTH "${end}" end_length)
      math(EXPR inside_at "${begin_at} + ${begin_length}")
      math(EXPR inside_length "${end_at} - ${inside_at}")
      math(EXPR after_at "${end_at} + ${end_length}")
      string(SUBSTRING "${text}" 0 ${begin_at} before)
      string(SUBSTRING "${text}" ${inside_at} ${inside_length} inside)
      string(SUBSTRING "${text}" ${after_at} -1 after)
      if(NOT kind STREQUAL host)
        set(inside "")
      endif()
      set(text "${before}${inside}${after}")
    endwhile()
  endforeach()
  file(WRITE ${page}.new "${text}")
  file(COPY_FILE ${page}.new ${page} ONLY_IF_DIFFERENT)
  file(REMOVE ${page}.new)
endfunction()

# The registered tools, in `out`.
function(nodetools_tools out)
  get_property(tools GLOBAL PROPERTY NODETOOLS_TOOLS)
  set(${out} ${tools} PARENT_SCOPE)
endfunction()

# Every tool's examples, once each, in `out`.
function(nodetools_examples out)
  nodetools_tools(tools)
  set(all)
  foreach(tool IN LISTS tools)
    get_target_property(examples ${tool} NODETOOLS_EXAMPLES)
    list(APPEND all ${examples})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(nodetools_json_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

function(nodetools_json_list out)
  set(items)
  foreach(value IN LISTS ARGN)
    nodetools_json_string(item "${value}")
    list(APPEND items "${item}")
  endforeach()
  list(JOIN items ", " items)
  set(${out} "[${items}]" PARENT_SCOPE)
endfunction()

# Writes the record as `file`, in JSON, for the scripts and checks outside
# CMake:
#
#     {"package": "nodetools", "version": "1.2", "source_dir": "...",
#      "docs": [".../README", ...],    # installed beside the examples
#      "examples_dir": "/usr/local/share/doc/nodetools/examples",
#      "web_page": ".../nodetools.html",  # the page installed, or ""
#      "tools": [{"name": "ravlin", "directory": "converter",
#                 "core": "converter", "program": ".../converter/ravlin",
#                 "page": ".../converter/ravlin.1",
#                 "examples": [".../examples/capture.txt"]}, ...]}
#
# Paths are absolute; "program" is the program in this build tree, and
# "examples_dir" where the examples are installed, as the pages name it.
function(nodetools_write_tool_record file)
  nodetools_tools(tools)
  set(entries)
  foreach(tool IN LISTS tools)
    get_target_property(core ${tool} NODETOOLS_CORE)
    get_target_property(page ${tool} NODETOOLS_PAGE)
    get_target_property(examples ${tool} NODETOOLS_EXAMPLES)
    get_target_property(directory ${tool} SOURCE_DIR)
    cmake_path(RELATIVE_PATH directory BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    nodetools_json_string(name_json ${tool})
    nodetools_json_string(directory_json ${directory})
    nodetools_json_string(core_json ${core})
    nodetools_json_string(page_json ${page})
    nodetools_json_list(examples_json ${examples})
    list(APPEND entries "    {\"name\": ${name_json}, \"directory\": ${directory_json}, \
\"core\": ${core_json},\n     \"program\": \"$<TARGET_FILE:${tool}>\",\n     \
\"page\": ${page_json},\n     \"examples\": ${examples_json}}")
  endforeach()
  list(JOIN entries ",\n" entries)
  nodetools_json_string(package_json ${PROJECT_NAME})
  nodetools_json_string(version_json ${PROJECT_VERSION})
  nodetools_json_string(source_json ${PROJECT_SOURCE_DIR})
  get_property(docs GLOBAL PROPERTY NODETOOLS_DOCS)
  nodetools_json_list(docs_json ${docs})
  nodetools_json_string(examples_dir_json ${NODETOOLS_EXAMPLES_DIR})
  nodetools_json_string(web_page_json "${NODETOOLS_WEB_PAGE}")
  file(GENERATE OUTPUT ${file} CONTENT "{\"package\": ${package_json}, \
\"version\": ${version_json},\n \"source_dir\": ${source_json},\n \"docs\": ${docs_json},\n \
\"examples_dir\": ${examples_dir_json},\n \"web_page\": ${web_page_json},\n \
\"tools\": [\n${entries}\n ]}\n")
endfunction()
