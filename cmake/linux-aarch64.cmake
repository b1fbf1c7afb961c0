# Toolchain for a Linux aarch64 (arm64) build from Debian (Debian package
# g++-aarch64-linux-gnu); its tests run under qemu-aarch64 (qemu-user).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
