# Profile-guided optimisation of ravlin. Nearly all of a conversion is one
# loop over the lines, whose branches GCC can only guess at: which test a
# line passes, how long it is, which translator runs, how often a buffer
# ends. With NODETOOLS_PROFILE_GUIDED the build first makes an instrumented
# ravlin, the same sources with the same flags in a build directory of its
# own, has it convert a generated capture, and then compiles ravlin and its
# core with the counts of that run. The platform library, which quidor and
# tesmark link too, is compiled as without: its counts made no difference
# to ravlin.
#
# The training capture is the capture generator's, of another seed and size
# than the benchmark's (bench/run), so that no figure rests on a program
# trained on the very input it is measured on. What the training does not
# run (the traced loop, the failures) is compiled as it would be without a
# profile, not for size as code that never runs.
#
# Only for a native GCC build: a cross build cannot run its instrumented
# program here, clang reads another kind of profile, and a sanitizer build
# is about finding faults, not speed.

option(NODETOOLS_PROFILE_GUIDED
       "Optimise ravlin with the counts of a training run (native GCC builds only)" OFF)
if(NOT NODETOOLS_PROFILE_GUIDED)
  return()
endif()
if(CMAKE_CROSSCOMPILING OR EMSCRIPTEN)
  message(FATAL_ERROR "NODETOOLS_PROFILE_GUIDED: a cross build cannot run its instrumented "
                      "ravlin on this machine")
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "NODETOOLS_PROFILE_GUIDED needs GCC, whose profiles it reads, "
                      "not ${CMAKE_CXX_COMPILER_ID}")
endif()
if(nodetools_sanitized)
  message(FATAL_ERROR "NODETOOLS_PROFILE_GUIDED does not go with the sanitizers")
endif()

include(ExternalProject)

set(profile_dir ${PROJECT_BINARY_DIR}/profile)
set(instrumented_dir ${profile_dir}/instrumented)
set(instrumented_ravlin ${instrumented_dir}/converter/ravlin)

# The instrumented build is this project again, configured as this one is,
# with the counting added to its flags, and only ravlin built. Its counts
# are those of one single-threaded run, which need no atomic updates.
set(instrumented_cache
    -DNODETOOLS_TESTS:BOOL=OFF
    -DNODETOOLS_PROFILE_GUIDED:BOOL=OFF
    "-DCMAKE_CXX_FLAGS:STRING=${CMAKE_CXX_FLAGS} -fprofile-generate -fprofile-update=single")
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
foreach(variable IN ITEMS CMAKE_BUILD_TYPE CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS_${build_type}
                          CMAKE_EXE_LINKER_FLAGS CMAKE_EXE_LINKER_FLAGS_${build_type}
                          CMAKE_INTERPROCEDURAL_OPTIMIZATION CMAKE_INSTALL_PREFIX
                          NODETOOLS_STATIC_RUNTIME NODETOOLS_WERROR Python3_EXECUTABLE)
  if(DEFINED CACHE{${variable}})
    list(APPEND instrumented_cache "-D${variable}:STRING=$CACHE{${variable}}")
  endif()
endforeach()
# A make of this build runs the instrumented build's make as one of its own
# jobs, sharing the jobs it may run at once.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(instrumented_build "$(MAKE)" ravlin)
else()
  set(instrumented_build ${CMAKE_COMMAND} --build <BINARY_DIR> --target ravlin)
endif()
ExternalProject_Add(ravlin_instrumented
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${instrumented_dir}
  PREFIX ${profile_dir}/external
  CMAKE_CACHE_ARGS ${instrumented_cache}
  BUILD_COMMAND ${instrumented_build}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${instrumented_ravlin}
  INSTALL_COMMAND ""
  EXCLUDE_FROM_ALL ON)

# The training capture: 300,000 lines of seed 7, where the benchmark's are
# of seed 1.
set(training_capture ${profile_dir}/training-capture.txt)
set(capture_generator ${PROJECT_SOURCE_DIR}/scripts/make_capture.py)
add_custom_command(OUTPUT ${training_capture}
  COMMAND ${Python3_EXECUTABLE} ${capture_generator} 300000 ${training_capture} --seed 7
  DEPENDS ${capture_generator}
  COMMENT "Generating the capture that ravlin's profile is trained on"
  VERBATIM)
# A target of its own, made while the instrumented ravlin is built.
add_custom_target(ravlin_training_capture DEPENDS ${training_capture})

# The training run, and its counts put where the optimised build looks for
# them: GCC names an object's counts after the object, beside it, and the
# object has the same path under both build directories. Without a
# directory for the counts on the compiler's command line, which the
# debugging information records, no path of this build reaches the package.
set(trained ${profile_dir}/trained)
add_custom_command(OUTPUT ${trained}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=${instrumented_ravlin} -DCAPTURE=${training_capture}
          -DINSTRUMENTED=${instrumented_dir} -DOPTIMISED=${PROJECT_BINARY_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/profile_training.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${trained}
  DEPENDS ravlin_instrumented ${instrumented_ravlin} ${training_capture}
          ${CMAKE_CURRENT_LIST_DIR}/profile_training.cmake
  COMMENT "Training ravlin's profile"
  VERBATIM)
add_custom_target(ravlin_profile DEPENDS ${trained})
add_dependencies(ravlin_profile ravlin_training_capture)

# Every object of ravlin and its core is trained: one without its counts
# would mean that the two builds no longer name them alike, which must not
# pass unseen. Each is compiled again when the counts are new.
foreach(target IN ITEMS converter ravlin)
  add_dependencies(${target} ravlin_profile)
  target_compile_options(${target} PRIVATE
                         -fprofile-use -fprofile-partial-training -Werror=missing-profile)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  list(TRANSFORM sources PREPEND ${source_dir}/)
  set_property(SOURCE ${sources} TARGET_DIRECTORY ${target}
               APPEND PROPERTY OBJECT_DEPENDS ${trained})
endforeach()
