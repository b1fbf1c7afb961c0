# Toolchain for a 64-bit Windows build from Debian with mingw-w64 (Debian
# package g++-mingw-w64-x86-64); its tests run under wine (Debian packages
# wine and wine64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
