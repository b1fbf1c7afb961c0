# Toolchain for a 32-bit Windows build from Debian with mingw-w64 (Debian
# package g++-mingw-w64-i686). Its posix thread model, since the win32 one
# lacks std::mutex, which GoogleTest needs. Where wine is installed, the
# tests run what the build makes under it; a 32-bit program needs Debian's
# wine32 (of the i386 architecture) beside wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
# GoogleTest's project asks for C as well.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(MEDIA_WINE_EXECUTABLE wine)
if(MEDIA_WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MEDIA_WINE_EXECUTABLE})
endif()
