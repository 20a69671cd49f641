# What `cmake --install` puts in place, for every registered tool
# (Tools.cmake): the program in bin/, its manual page in share/man/man1/,
# and in share/doc/nodetools the licence, the README of the installed tools
# (packaging/linux/README.in, not the developers' README.md) and the
# examples; and the web page, when the build was given one, in
# share/nodetools.
#
# Included after every tool's directory, so that the record is complete and
# the last rule here works on the programs as installed.

# The Debian package carries the licence in its copyright file instead.
option(NODETOOLS_INSTALL_LICENSE "Install LICENSE with the documentation" ON)

nodetools_tools(nodetools_installed_tools)
foreach(tool IN LISTS nodetools_installed_tools)
  get_target_property(page ${tool} NODETOOLS_PAGE)
  install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The README names the release, the examples' directory and the image sum.
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/README.in ${PROJECT_BINARY_DIR}/README @ONLY)
set(nodetools_docs ${PROJECT_BINARY_DIR}/README)
if(NODETOOLS_INSTALL_LICENSE)
  list(APPEND nodetools_docs ${PROJECT_SOURCE_DIR}/LICENSE)
endif()
set_property(GLOBAL PROPERTY NODETOOLS_DOCS ${nodetools_docs})
install(FILES ${nodetools_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR})
nodetools_examples(nodetools_installed_examples)
install(FILES ${nodetools_installed_examples} DESTINATION ${nodetools_examples_destination})
# The page goes beside the programs in the Windows package instead.
if(NODETOOLS_WEB_PAGE AND NOT WIN32)
  install(FILES ${NODETOOLS_WEB_PAGE} DESTINATION ${nodetools_web_page_destination})
endif()

# The compiler and every library linked in leave their version notes in a
# .comment section, which nothing reads at run time and strip keeps. It
# goes from the programs as installed (stripped or not), not from the build
# tree.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "No objcopy for this compiler: install binutils")
  endif()
  set(installed_programs)
  foreach(tool IN LISTS nodetools_installed_tools)
    list(APPEND installed_programs $<TARGET_FILE_NAME:${tool}>)
  endforeach()
  install(CODE "
    foreach(program ${installed_programs})
      execute_process(
        COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")
endif()
