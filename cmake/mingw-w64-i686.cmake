# Toolchain for a 32-bit Windows build from Debian with mingw-w64 (Debian
# package g++-mingw-w64-i686). To run its tests, a 32-bit program needs
# Debian's wine32 (of the i386 architecture) beside wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
