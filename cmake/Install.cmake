# What `cmake --install` puts beside the programs and their manual pages
# (installed by each program's directory): the licence, the README and the
# examples its sessions use, in share/doc/nodetools.
#
# Included after every program's directory, so that the last rule here
# works on the programs as installed.

install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES examples/capture.txt examples/helptext.txt examples/params.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The compiler and every library linked in leave their version notes in a
# .comment section, which nothing reads at run time and strip keeps. It
# goes from the programs as installed (stripped or not, and so in the
# package), not from the build tree.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "No objcopy for this compiler: install binutils")
  endif()
  set(installed_programs)
  foreach(program ravlin quidor tesmark)
    if(TARGET ${program})
      list(APPEND installed_programs $<TARGET_FILE_NAME:${program}>)
    endif()
  endforeach()
  install(CODE "
    foreach(program ${installed_programs})
      execute_process(
        COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")
endif()
