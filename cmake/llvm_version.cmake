# The LLVM version whose clang++ and clang-tidy the project uses:
# MEDIA_LLVM_VERSION, 14 unless given. Included by the clang toolchain and
# by the top-level CMakeLists.txt.
set(MEDIA_LLVM_VERSION 14 CACHE STRING "The version of LLVM whose clang++ and clang-tidy are used")

# Finds the LLVM program NAME of version VERSION into VAR: NAME-VERSION as
# Debian and Ubuntu name it or, failing that, a plain NAME that says it is
# of that version (Fedora's, Arch's, Homebrew's).
function(media_find_llvm_program var name version)
  function(media_is_wanted_version result candidate)
    execute_process(COMMAND ${candidate} --version OUTPUT_VARIABLE said ERROR_QUIET)
    if(NOT said MATCHES "version ${version}\\.")
      set(${result} FALSE PARENT_SCOPE)
    endif()
  endfunction()
  find_program(${var} NAMES ${name}-${version} ${name} NAMES_PER_DIR
    VALIDATOR media_is_wanted_version)
endfunction()
