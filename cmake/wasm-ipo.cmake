# Read after CMake's rules for clang (see wasm-emscripten.cmake): emscripten's
# libraries come built for full link-time optimisation only.
set(CMAKE_CXX_COMPILE_OPTIONS_IPO -flto)
