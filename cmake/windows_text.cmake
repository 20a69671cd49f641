# Writes OUTPUT, the text of INPUT with CR LF line ends, for the Windows
# package. With MANUAL_PAGE, INPUT is a manual page, rendered as plain text
# (no overstrikes, blanks for tabs) with MANDOC or else GROFF, and COL.
#
#     cmake -DINPUT=page.1 -DOUTPUT=page.txt -DMANUAL_PAGE=ON
#           -DMANDOC=... -DGROFF=... -DCOL=... -P windows_text.cmake

if(MANUAL_PAGE)
  if(MANDOC)
    # The footer names the release the page gives as groff's default of .Os,
    # not the build host's system, which mandoc would name.
    file(STRINGS ${INPUT} release REGEX "^\\.ds doc-default-operating-system " LIMIT_COUNT 1)
    string(REGEX REPLACE "^\\.ds doc-default-operating-system " "" release "${release}")
    set(render ${MANDOC} -T ascii -I "os=${release}" ${INPUT})
  else()
    set(render ${GROFF} -t -mandoc -T ascii -P -c ${INPUT})
  endif()
  execute_process(COMMAND ${render} COMMAND ${COL} -bx
                  OUTPUT_VARIABLE text RESULTS_VARIABLE results)
  foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "Rendering ${INPUT} failed: ${results}")
    endif()
  endforeach()
else()
  file(READ ${INPUT} text)
endif()

string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
file(WRITE ${OUTPUT} "${text}")
