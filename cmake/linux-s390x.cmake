# Toolchain for a Linux s390x (64-bit, big-endian) build from Debian (Debian
# package g++-s390x-linux-gnu); its tests run under qemu-s390x (qemu-user).
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
