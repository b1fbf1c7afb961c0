# Toolchain for the builds with clang++ (the clang, libcxx and fuzz
# presets): the clang++ of LLVM's version MEDIA_LLVM_VERSION, the newest
# installed unless given with -DMEDIA_LLVM_VERSION=N.
include(${CMAKE_CURRENT_LIST_DIR}/llvm_version.cmake)
if(NOT MEDIA_LLVM_VERSION)
  message(FATAL_ERROR "No clang++ found (clang++-N or clang++; Debian package clang)")
endif()
media_find_llvm_program(MEDIA_CLANGXX clang++ ${MEDIA_LLVM_VERSION})
if(NOT MEDIA_CLANGXX)
  message(FATAL_ERROR "No clang++ of LLVM ${MEDIA_LLVM_VERSION} found "
    "(clang++-${MEDIA_LLVM_VERSION} or clang++)")
endif()
set(CMAKE_CXX_COMPILER ${MEDIA_CLANGXX})
