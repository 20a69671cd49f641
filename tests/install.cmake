# What an operator gets from `cmake --install` and the packages: every
# registered tool's program and manual page (the record in tools.json).

set(nodetools_tool_record ${PROJECT_BINARY_DIR}/tools.json)
nodetools_tools(nodetools_tested_tools)
set(nodetools_man_pages)
set(nodetools_windows_man_pages)
foreach(tool IN LISTS nodetools_tested_tools)
  get_target_property(page ${tool} NODETOOLS_PAGE)
  get_target_property(windows_page ${tool} NODETOOLS_WINDOWS_PAGE)
  list(APPEND nodetools_man_pages ${page})
  list(APPEND nodetools_windows_man_pages ${windows_page})
endforeach()

# The pages, as built, stay clean for mandoc and groff, and name this
# release; skipped where mandoc is missing. The Windows pages, which the
# Windows package renders as text, are held to the same, in every build.
add_test(NAME man_pages_lint
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/install/lint_man_pages.py
          --os "${PROJECT_NAME} ${PROJECT_VERSION}" ${nodetools_man_pages})
add_test(NAME windows_man_pages_lint
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/install/lint_man_pages.py
          --os "${PROJECT_NAME} ${PROJECT_VERSION}" --windows ${nodetools_windows_man_pages})
set_tests_properties(man_pages_lint windows_man_pages_lint PROPERTIES SKIP_RETURN_CODE 77)

# The README's sessions, as the source tree has them, against this build's
# programs. A cross build's programs do not run here.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME readme_sessions
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/install/readme_test.py
            --tools ${nodetools_tool_record} --readme ${PROJECT_SOURCE_DIR}/README.md)
endif()

# Install into a fresh prefix and run each installed program once. A cross
# build's programs do not run here. The programs of a release build may load
# libc and nothing else.
if(NOT CMAKE_CROSSCOMPILING)
  set(install_elf_args)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_READELF)
    list(APPEND install_elf_args --readelf ${CMAKE_READELF})
    if(NOT nodetools_sanitized)
      list(APPEND install_elf_args --libc-only)
    endif()
  endif()
  add_test(NAME install_tree
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/install/install_test.py
            --cmake ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --config $<CONFIG>
            --tools ${nodetools_tool_record}
            --bindir ${CMAKE_INSTALL_BINDIR} --mandir ${CMAKE_INSTALL_MANDIR}
            --docdir ${CMAKE_INSTALL_DOCDIR} ${install_elf_args})
endif()
