# What the mingw-w64 toolchains share, included by each after it has named
# its target's processor (CMAKE_SYSTEM_PROCESSOR: x86_64 or i686), which is
# also the first word of mingw-w64's triple. Its posix thread model, since
# the win32 one lacks std::mutex, which GoogleTest needs. Where wine is
# installed, the tests run what the build makes under it.
set(CMAKE_SYSTEM_NAME Windows)
set(media_mingw_triple ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)

set(CMAKE_CXX_COMPILER ${media_mingw_triple}-g++-posix)
# GoogleTest's project asks for C as well.
set(CMAKE_C_COMPILER ${media_mingw_triple}-gcc-posix)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${media_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(MEDIA_WINE_EXECUTABLE wine)
if(MEDIA_WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MEDIA_WINE_EXECUTABLE})
endif()
