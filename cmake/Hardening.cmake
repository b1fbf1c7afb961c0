# media::hardening: the program built as Debian hardens its binaries (stack
# protector, fortify, RELRO, BIND_NOW; PIE through the targets' property).
# Linked PRIVATE by the product's targets.
add_library(media_hardening INTERFACE)
add_library(media::hardening ALIAS media_hardening)
if(MEDIA_HARDEN)
  include(CheckPIESupported)
  check_pie_supported()
  target_compile_options(media_hardening INTERFACE
    -fstack-protector-strong
    # Fortify works only with optimisation.
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  target_link_options(media_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()

# Makes TARGET position-independent when the build is hardened.
function(media_harden target)
  target_link_libraries(${target} PRIVATE media::hardening)
  if(MEDIA_HARDEN)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()
