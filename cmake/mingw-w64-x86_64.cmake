# Toolchain for a 64-bit Windows build from Debian with mingw-w64 (Debian
# package g++-mingw-w64-x86-64). Its posix thread model, since the win32 one
# lacks std::mutex, which GoogleTest needs. Where wine is installed (Debian
# packages wine and wine64), the tests run what the build makes under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
# GoogleTest's project asks for C as well.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(MEDIA_WINE_EXECUTABLE wine)
if(MEDIA_WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MEDIA_WINE_EXECUTABLE})
endif()
