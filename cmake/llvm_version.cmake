# The LLVM version whose clang++ the clang builds use:
# MEDIA_LLVM_VERSION where given, else the newest installed, as
# tests/toolchain_versions.sh finds it for the scripts: the highest N of a
# clang++-N on the PATH (Debian's and Ubuntu's names), else the version of a
# plain clang++ (Fedora's, Arch's, Homebrew's). Included by the clang
# toolchain and by the top-level CMakeLists.txt.
if(NOT MEDIA_LLVM_VERSION)
  set(media_found_llvm "")
  set(media_search_path "$ENV{PATH}")
  if(NOT CMAKE_HOST_WIN32)
    string(REPLACE ":" ";" media_search_path "${media_search_path}")
  endif()
  foreach(folder IN LISTS media_search_path)
    file(GLOB candidates "${folder}/clang++-[0-9]*")
    foreach(candidate IN LISTS candidates)
      if(candidate MATCHES "/clang\\+\\+-([0-9]+)$" AND
          (NOT media_found_llvm OR CMAKE_MATCH_1 GREATER media_found_llvm))
        set(media_found_llvm ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  if(NOT media_found_llvm)
    find_program(media_plain_clangxx clang++)
    if(media_plain_clangxx)
      execute_process(COMMAND ${media_plain_clangxx} --version OUTPUT_VARIABLE said ERROR_QUIET)
      if(said MATCHES "clang version ([0-9]+)\\.")
        set(media_found_llvm ${CMAKE_MATCH_1})
      endif()
    endif()
  endif()
  if(media_found_llvm)
    set(MEDIA_LLVM_VERSION ${media_found_llvm} CACHE STRING
      "The version of LLVM whose clang++ and clang-tidy are used (the newest installed unless given)")
  endif()
endif()
# CMake's checks (try_compile) read the toolchain again, in a project of
# their own: they take the version found here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MEDIA_LLVM_VERSION)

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
