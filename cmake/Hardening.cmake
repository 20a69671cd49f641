# Debian's hardening for every program built for Linux: checked buffer
# functions, stack protection and stack clash protection, control-flow
# protection where the target has it, and relocations resolved and made
# read-only before the program starts. Position independence comes with the
# runtime's linking (Runtime.cmake).
#
# Not for a sanitizer build, whose own checks replace these.

if(nodetools_sanitized OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

include(CheckCXXCompilerFlag)

# The checked buffer functions need the optimiser; an unoptimised build
# would only be warned that it gets none.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_compile_options(-fstack-protector-strong -fstack-clash-protection)
# Only x86 has it.
check_cxx_compiler_flag(-fcf-protection nodetools_have_cf_protection)
if(nodetools_have_cf_protection)
  add_compile_options(-fcf-protection)
endif()
add_link_options(LINKER:-z,relro,-z,now)
