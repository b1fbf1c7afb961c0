# What the Linux cross toolchains share, included by each after it has named
# its target's processor (CMAKE_SYSTEM_PROCESSOR), which is also the first
# word of the target's triple: Debian's cross g++ (g++-TRIPLE), whose C
# library and C++ runtime are in /usr/TRIPLE. Where qemu-user is installed,
# the tests run what the build makes under it, told to find the target's
# loader and libraries there.
set(CMAKE_SYSTEM_NAME Linux)
set(media_cross_triple ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)

set(CMAKE_CXX_COMPILER ${media_cross_triple}-g++)
# GoogleTest's project asks for C as well.
set(CMAKE_C_COMPILER ${media_cross_triple}-gcc)

# Libraries and headers of the target only; programs of the build machine.
set(MEDIA_CROSS_ROOT /usr/${media_cross_triple} CACHE PATH
  "The folder of the target's C library and C++ runtime")
set(CMAKE_FIND_ROOT_PATH ${MEDIA_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(MEDIA_QEMU_EXECUTABLE qemu-${CMAKE_SYSTEM_PROCESSOR})
if(MEDIA_QEMU_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MEDIA_QEMU_EXECUTABLE} -L ${MEDIA_CROSS_ROOT})
endif()
