# Cross build to WebAssembly with Debian's emscripten: the package's own
# toolchain file, and two settings of ours around it.
#
# - emscripten's JavaScript optimizer, run at every optimised link, loads
#   acorn as a node module. Debian's node finds Debian's node modules
#   (/usr/share/nodejs) by itself; another node does not, so each link is
#   started with them on NODE_PATH.
# - Its own toolchain file installs into its sysroot unless a prefix is
#   given; nothing is installed from this build, but the manual pages it
#   makes for the page name the installed files, so the presets and
#   debian/rules give the prefix of the native build.
# - Its libraries are built for full link-time optimisation, not for the thin
#   kind that CMake asks clang for; the release build's optimisation across
#   files (Optimisation.cmake) takes the full one (wasm-ipo.cmake).
if(DEFINED ENV{EMSCRIPTEN})
  set(nodetools_emscripten_root $ENV{EMSCRIPTEN})
else()
  set(nodetools_emscripten_root /usr/share/emscripten)
endif()
set(nodetools_emscripten_toolchain
    ${nodetools_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${nodetools_emscripten_toolchain})
  message(FATAL_ERROR "No emscripten toolchain at ${nodetools_emscripten_toolchain}: "
                      "apt-get install emscripten (or set EMSCRIPTEN to its root)")
endif()
include(${nodetools_emscripten_toolchain})

foreach(modules_dir /usr/share/nodejs /usr/lib/nodejs)
  if(EXISTS ${modules_dir}/acorn)
    set(node_path ${modules_dir})
    if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
      string(APPEND node_path ":$ENV{NODE_PATH}")
    endif()
    set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${node_path})
    break()
  endif()
endforeach()

set(CMAKE_USER_MAKE_RULES_OVERRIDE_CXX ${CMAKE_CURRENT_LIST_DIR}/wasm-ipo.cmake)

# WebAssembly's 128-bit SIMD, which every current browser and node runs,
# with emscripten's SSE2 on top of it: the searches of 16 bytes at a time
# (platform/byte_positions.h) compile as on x86-64, not as two 64-bit
# words, each tested eight bytes at a time in several steps.
set(CMAKE_CXX_FLAGS_INIT "-msimd128 -msse2")
