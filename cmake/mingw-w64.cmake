# What the mingw-w64 toolchains share, included by each after it has named
# its target's processor (CMAKE_SYSTEM_PROCESSOR: x86_64 or i686), which is
# also the first word of mingw-w64's triple. Its posix thread model, since
# the win32 one lacks std::mutex, which GoogleTest needs: Debian and Ubuntu
# name that compiler TRIPLE-g++-posix, Fedora and Arch, whose only one it
# is, TRIPLE-g++. Where wine is installed, the tests run what the build
# makes under it.
set(CMAKE_SYSTEM_NAME Windows)
set(media_mingw_triple ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)

find_program(MEDIA_MINGW_CXX NAMES ${media_mingw_triple}-g++-posix ${media_mingw_triple}-g++)
# GoogleTest's project asks for C as well.
find_program(MEDIA_MINGW_CC NAMES ${media_mingw_triple}-gcc-posix ${media_mingw_triple}-gcc)
if(NOT MEDIA_MINGW_CXX OR NOT MEDIA_MINGW_CC)
  message(FATAL_ERROR "No mingw-w64 compiler for ${media_mingw_triple} found "
    "(${media_mingw_triple}-g++-posix or ${media_mingw_triple}-g++)")
endif()
set(CMAKE_CXX_COMPILER ${MEDIA_MINGW_CXX})
set(CMAKE_C_COMPILER ${MEDIA_MINGW_CC})

# Libraries and headers of the target only; programs of the build machine.
# The target's own files are in /usr/TRIPLE on Debian and Arch, in
# /usr/TRIPLE/sys-root/mingw on Fedora.
if(IS_DIRECTORY /usr/${media_mingw_triple}/sys-root/mingw)
  set(CMAKE_FIND_ROOT_PATH /usr/${media_mingw_triple}/sys-root/mingw)
else()
  set(CMAKE_FIND_ROOT_PATH /usr/${media_mingw_triple})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(MEDIA_WINE_EXECUTABLE wine)
if(MEDIA_WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MEDIA_WINE_EXECUTABLE})
endif()
