# Trains ravlin's profile (ProfileGuided.cmake): runs PROGRAM, the
# instrumented ravlin built in INSTRUMENTED, on CAPTURE, and copies the
# counts it wrote beside each object of INSTRUMENTED to the same place under
# OPTIMISED, where the optimised build of the same object reads them.
#
#     cmake -DPROGRAM=... -DCAPTURE=... -DINSTRUMENTED=... -DOPTIMISED=...
#           -P profile_training.cmake

# An instrumented program adds its counts to those it finds: each training
# starts from none.
file(GLOB_RECURSE counts ${INSTRUMENTED}/*.gcda)
if(counts)
  file(REMOVE ${counts})
endif()

# Run beside the capture, on names that are the same in every build, so
# that the run, and with it its counts, is the same too.
get_filename_component(work ${CAPTURE} DIRECTORY)
get_filename_component(capture ${CAPTURE} NAME)
execute_process(COMMAND ${PROGRAM} ${capture} training-reload.txt
                WORKING_DIRECTORY ${work} RESULT_VARIABLE status
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The instrumented ravlin failed on the training capture (${status}):\n"
                      "${said}")
endif()
file(REMOVE ${work}/training-reload.txt)

file(GLOB_RECURSE counts RELATIVE ${INSTRUMENTED} ${INSTRUMENTED}/*.gcda)
if(NOT counts)
  message(FATAL_ERROR "The instrumented ravlin wrote no counts under ${INSTRUMENTED}")
endif()
foreach(count IN LISTS counts)
  get_filename_component(directory ${OPTIMISED}/${count} DIRECTORY)
  file(COPY ${INSTRUMENTED}/${count} DESTINATION ${directory})
endforeach()
