# Cross build for s390x Linux with Debian's g++-s390x-linux-gnu. There
# `char` is unsigned and the byte order big, both unlike x86-64, so code that
# assumes either one (a byte taken as a signed number, words read in the
# host's order) gives other bytes there, and the same tables catch it. The
# s390x preset links the programs statically, so qemu-s390x (Debian's
# qemu-user) runs them with no s390x libraries to find.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(s390x_triple s390x-linux-gnu)
set(CMAKE_C_COMPILER ${s390x_triple}-gcc)
set(CMAKE_CXX_COMPILER ${s390x_triple}-g++)

# Headers and libraries come from the target's tree only; programs that run
# during the build come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${s390x_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
