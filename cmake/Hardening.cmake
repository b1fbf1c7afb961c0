# media::hardening: the program built as Debian hardens its binaries (stack
# protector, fortify; PIE through the targets' property), with the link
# options of the platform's executable format: RELRO and BIND_NOW on ELF;
# on Windows the PE flags for address-space randomisation and a stack and
# heap that cannot run code. Linked PRIVATE by the product's targets.
add_library(media_hardening INTERFACE)
add_library(media::hardening ALIAS media_hardening)
if(MEDIA_HARDEN)
  include(CheckPIESupported)
  check_pie_supported()
  target_compile_options(media_hardening INTERFACE
    -fstack-protector-strong
    # Fortify works only with optimisation.
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    target_link_options(media_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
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
  if(MEDIA_HARDEN)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()
