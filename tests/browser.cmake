# The page in a real browser: tests/browser/ drives it in headless Chromium
# through chromedriver, opened from disk as an operator opens it, and compares
# what it shows and saves with what the native programs of the same sources
# print and write; those are built first, in native/ (a fixture). The tests
# need Chromium, its driver, and selenium for the tests' Python (Debian's
# python3-selenium); without them they are skipped.

find_program(NODETOOLS_CHROMIUM NAMES chromium chromium-browser)
find_program(NODETOOLS_CHROMEDRIVER NAMES chromedriver PATHS /usr/lib/chromium)
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import selenium"
                RESULT_VARIABLE no_selenium OUTPUT_QUIET ERROR_QUIET)

set(browser_missing)
if(NOT NODETOOLS_CHROMIUM)
  list(APPEND browser_missing chromium)
endif()
if(NOT NODETOOLS_CHROMEDRIVER)
  list(APPEND browser_missing chromium-driver)
endif()
if(no_selenium)
  list(APPEND browser_missing python3-selenium)
endif()

if(browser_missing)
  list(JOIN browser_missing " " browser_missing)
  message(STATUS "The page's browser tests are skipped: apt-get install ${browser_missing}")
  add_test(NAME page_in_browser
    COMMAND sh -c "echo 'skipped: apt-get install ${browser_missing}'; exit 77")
  set_tests_properties(page_in_browser PROPERTIES SKIP_RETURN_CODE 77 LABELS browser)
  return()
endif()

set(native_build ${PROJECT_BINARY_DIR}/native)
add_test(NAME page_native_programs
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${native_build}
          -DIMAGE_SUM=${QUIDOR_IMAGE_SUM} -P ${CMAKE_CURRENT_SOURCE_DIR}/browser/native_build.cmake)
add_test(NAME page_in_browser
  COMMAND ${Python3_EXECUTABLE} -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_SOURCE_DIR}/browser
          --page-file ${PROJECT_BINARY_DIR}/nodetools.html --native-build ${native_build}
          --examples ${PROJECT_BINARY_DIR}/examples
          --screenshot-dir ${PROJECT_BINARY_DIR}/screenshots
          --chromium ${NODETOOLS_CHROMIUM} --chromedriver ${NODETOOLS_CHROMEDRIVER})
set_tests_properties(page_native_programs PROPERTIES FIXTURES_SETUP native_programs
                                                     LABELS browser)
set_tests_properties(page_in_browser PROPERTIES FIXTURES_REQUIRED native_programs
    LABELS browser ENVIRONMENT PYTHONPYCACHEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/pycache)
