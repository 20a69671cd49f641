# The Windows package: a ZIP that holds every registered tool's program
# (Tools.cmake), a README written for Windows users, the licence, the
# examples and the manual pages as plain text (their Windows pages, which
# leave out what holds for Linux alone), every text with CR LF line ends as
# a Windows editor expects. Made in the Windows build directory with
#
#     cpack            (or: cmake --workflow --preset windows)
#
# Included from the top-level CMakeLists.txt only for a Windows build, after
# every tool's directory.

set(CPACK_GENERATOR "ZIP")
set(CPACK_SYSTEM_NAME "win64")
# Only what is installed for this package, and flat: the programs and their
# texts side by side at the top of the ZIP (the examples in a folder of their
# own), not under bin/ and share/, and in no folder of the ZIP's own:
# Windows' "Extract All" unpacks into a folder named like the ZIP, so that
# the tools are right in the folder it makes.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows_package)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)

set(windows_text_dir ${PROJECT_BINARY_DIR}/windows_package)
set(windows_text_script ${CMAKE_CURRENT_LIST_DIR}/windows_text.cmake)

# The manual pages are rendered as text on the build host; mandoc is
# preferred, groff does as well; col takes out the overstrikes of both.
find_program(NODETOOLS_MANDOC mandoc)
find_program(NODETOOLS_GROFF groff)
find_program(NODETOOLS_COL col)

# `text` is the file's path in the package, `source` the file it is made
# from.
set(windows_texts)
function(add_windows_text source text)
  add_custom_command(OUTPUT ${windows_text_dir}/${text}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${windows_text_dir}/${text}
            -DMANDOC=${NODETOOLS_MANDOC} -DGROFF=${NODETOOLS_GROFF} -DCOL=${NODETOOLS_COL}
            ${ARGN} -P ${windows_text_script}
    DEPENDS ${source} ${windows_text_script}
    VERBATIM)
  get_filename_component(destination ${text} DIRECTORY)
  if(NOT destination)
    set(destination .)
  endif()
  install(FILES ${windows_text_dir}/${text} DESTINATION ${destination}
          COMPONENT windows_package)
  set(windows_texts ${windows_texts} ${windows_text_dir}/${text} PARENT_SCOPE)
endfunction()

# The README names the release.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
               ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY)
add_windows_text(${PROJECT_BINARY_DIR}/packaging/README.txt README.txt)
add_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
# Double-clicked, it opens Command Prompt in the folder of the tools. A
# batch file is read by Command Prompt with CR LF line ends.
add_windows_text("${PROJECT_SOURCE_DIR}/packaging/windows/Open a console here.cmd"
                 "Open a console here.cmd")
# The text examples get CR LF line ends; a binary one, the stand-in image
# part 2 among them, goes in as it is.
nodetools_examples(windows_examples)
foreach(example IN LISTS windows_examples)
  cmake_path(GET example FILENAME example_name)
  if(example_name MATCHES "\\.txt$")
    add_windows_text(${example} examples/${example_name})
  else()
    install(FILES ${example} DESTINATION examples COMPONENT windows_package)
  endif()
endforeach()

set(missing_page_tools)
if(NOT (NODETOOLS_MANDOC OR NODETOOLS_GROFF))
  list(APPEND missing_page_tools "mandoc (apt-get install mandoc)")
endif()
if(NOT NODETOOLS_COL)
  list(APPEND missing_page_tools "col (apt-get install bsdextrautils)")
endif()

nodetools_tools(windows_tools)
foreach(tool IN LISTS windows_tools)
  install(TARGETS ${tool} RUNTIME DESTINATION . COMPONENT windows_package)
  if(NOT missing_page_tools)
    get_target_property(page ${tool} NODETOOLS_WINDOWS_PAGE)
    add_windows_text(${page} ${tool}.txt -DMANUAL_PAGE=ON)
  endif()
endforeach()

# Without the tools the package would lack the manual pages: the build and
# its tests go on, but the package is not made.
if(missing_page_tools)
  list(JOIN missing_page_tools " and " missing_page_tools)
  set(missing_page_message
      "The Windows package's manual pages need ${missing_page_tools}: install, then configure again")
  message(WARNING "${missing_page_message}")
  install(CODE "message(FATAL_ERROR \"${missing_page_message}\")" COMPONENT windows_package)
endif()

add_custom_target(windows_package_texts ALL DEPENDS ${windows_texts})

# The page that holds the three tools for a browser. It is built by the wasm
# preset (emscripten makes no Windows programs), so the package takes it from
# that build, named here; the windows preset names build/wasm's, which
# scripts/wine-tests builds first. Without it the package is not made.
if(NODETOOLS_WEB_PAGE)
  install(CODE "if(NOT EXISTS \"${NODETOOLS_WEB_PAGE}\")
      message(FATAL_ERROR \"The Windows package takes the page ${NODETOOLS_WEB_PAGE}: \"
                          \"build it first (cmake --workflow --preset wasm)\")
    endif()" COMPONENT windows_package)
  install(FILES ${NODETOOLS_WEB_PAGE} DESTINATION . COMPONENT windows_package)
else()
  install(CODE "message(FATAL_ERROR \"The Windows package needs the page: \"
                                    \"configure with -DNODETOOLS_WEB_PAGE=.../nodetools.html\")"
          COMPONENT windows_package)
endif()

# A build with debugging information installs big programs; the package
# carries them stripped.
set(CPACK_STRIP_FILES ON)
include(CPack)
