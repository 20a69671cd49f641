# Builds the native programs of these sources, which the page's tests compare
# the page with: the release build, without its tests, in BUILD, expecting
# the image sum IMAGE_SUM as the page's quidor does.
#
#     cmake -DSOURCE=... -DBUILD=... -DIMAGE_SUM=... -P native_build.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -DCMAKE_BUILD_TYPE=Release
          -DNODETOOLS_TESTS=OFF -DQUIDOR_IMAGE_SUM=${IMAGE_SUM}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD} -j 4 --target ravlin quidor tesmark
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
