# media::hardening: the program built as Debian hardens its binaries (stack
# protector, stack clash protection, control-flow protection where the
# compiler has them, fortify; PIE through the targets' property), with the
# link options of the platform's executable format: RELRO and BIND_NOW on
# ELF; on Windows the PE flags for address-space randomisation and a stack
# and heap that cannot run code. Linked PRIVATE by the product's targets.
#
# A packager's own flags (CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS, as
# dpkg-buildflags gives them) keep it: fortify is on in every build type
# whose flags optimise, None with -O2 included; a fortify level that they or
# the compiler set already is kept, never lowered; a -static link becomes
# -static-pie.
add_library(media_hardening INTERFACE)
add_library(media::hardening ALIAS media_hardening)

# Sets VAR to whether the flags that the build type CONFIG compiles with,
# the packager's and then the type's own, optimise: the last -O wins.
function(media_config_optimises var config)
  string(TOUPPER "${config}" upper)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
  set(optimises FALSE)
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-O")
      if(flag STREQUAL "-O0")
        set(optimises FALSE)
      else()
        set(optimises TRUE)
      endif()
    endif()
  endforeach()
  set(${var} ${optimises} PARENT_SCOPE)
endfunction()

if(MEDIA_HARDEN)
  include(CheckPIESupported)
  include(CheckCXXCompilerFlag)
  include(CheckCXXSourceCompiles)
  check_pie_supported()
  target_compile_options(media_hardening INTERFACE -fstack-protector-strong)
  # A Windows program probes each page of a large stack frame by its ABI
  # (___chkstk_ms), and clang for Windows takes no stack clash option.
  set(media_protections -fcf-protection)
  if(NOT WIN32)
    list(APPEND media_protections -fstack-clash-protection)
  endif()
  foreach(flag IN LISTS media_protections)
    string(MAKE_C_IDENTIFIER "MEDIA_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      target_compile_options(media_hardening INTERFACE ${flag})
    endif()
  endforeach()

  # Fortify works only with optimisation. Asked afresh at each configure,
  # since the packager's flags may have changed.
  unset(MEDIA_FORTIFIED_ALREADY CACHE)
  set(CMAKE_REQUIRED_FLAGS -O2)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([=[
    #if !defined(_FORTIFY_SOURCE) || _FORTIFY_SOURCE < 2
    #error fortify is not on
    #endif
    int main() { return 0; }]=] MEDIA_FORTIFIED_ALREADY)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_QUIET)
  if(NOT MEDIA_FORTIFIED_ALREADY)
    set(fortify -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    if(multi_config)
      set(optimising "")
      foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES)
        media_config_optimises(optimises "${config}")
        if(optimises)
          list(APPEND optimising ${config})
        endif()
      endforeach()
      list(JOIN optimising "," optimising)
      target_compile_options(media_hardening INTERFACE "$<$<CONFIG:${optimising}>:${fortify}>")
    else()
      media_config_optimises(optimises "${CMAKE_BUILD_TYPE}")
      if(optimises)
        target_compile_options(media_hardening INTERFACE ${fortify})
      endif()
    endif()
  endif()

  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    target_link_options(media_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
    # A static program is still position-independent, where the compiler
    # and the C library can make one.
    if(CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
      set(media_static_flags "${CMAKE_EXE_LINKER_FLAGS}")
      string(REGEX REPLACE "(^| )-static( |$)" "\\1-static-pie\\2"
        CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS}")
      set(CMAKE_REQUIRED_FLAGS -fPIE)
      check_cxx_source_compiles("int main() { return 0; }" MEDIA_HAS_STATIC_PIE)
      unset(CMAKE_REQUIRED_FLAGS)
      if(MEDIA_HAS_STATIC_PIE)
        # CMake's -pie, which it puts last, would undo -static-pie.
        set(media_static_pie TRUE)
      else()
        set(CMAKE_EXE_LINKER_FLAGS "${media_static_flags}")
        message(WARNING "No -static-pie here: the static program is not position-independent.")
      endif()
    endif()
  elseif(MINGW)
    # mingw-w64 keeps the stack protector's and fortify's checks in libssp,
    # which only the option on the link line brings in. The linker sets the
    # PE flags by default; they are named here so that no other default
    # can drop them. A high-entropy (64-bit) address space is for 64-bit
    # programs alone: the 32-bit linker knows no such option.
    target_link_options(media_hardening INTERFACE
      -fstack-protector-strong LINKER:--dynamicbase LINKER:--nxcompat)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      target_link_options(media_hardening INTERFACE LINKER:--high-entropy-va)
    endif()
  endif()
endif()

# Makes TARGET position-independent when the build is hardened.
function(media_harden target)
  target_link_libraries(${target} PRIVATE media::hardening)
  if(MEDIA_HARDEN AND media_static_pie)
    target_compile_options(${target} PRIVATE -fPIE)
  elseif(MEDIA_HARDEN)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()
