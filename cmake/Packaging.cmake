# The installed files as a package: on Windows a ZIP of one folder (cpack -G
# ZIP), elsewhere a Debian package of the program, its manual page,
# copyright and changelog (cpack -G DEB), or a TGZ of them where there is no
# Debian to label it for. Files are stripped (and lose .comment) on the way
# in.
set(CPACK_PACKAGE_NAME "media-collection")
set(CPACK_PACKAGE_VENDOR "The media-collection developers")
set(CPACK_PACKAGE_CONTACT "The media-collection developers <maintainers@users.noreply.c-seed-6629dba7.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The Debian package is labelled with the architecture of the program it
# holds, which the compiler names by its multiarch triple
# (-print-multiarch: i386-linux-gnu under -m32) and dpkg-architecture by
# Debian's name (i386, arm64, s390x); dpkg-shlibdeps finds a cross build's
# libraries in the toolchain's folder of the target's own. Where the system
# is not Linux, or the Debian tools are not there, the package is a TGZ.
if(WIN32)
  set(CPACK_GENERATOR "ZIP")
else()
  set(CPACK_GENERATOR "TGZ")
  set(media_cross_shlibdeps OFF)
  set(media_no_deb "")
  find_program(MEDIA_DPKG_ARCHITECTURE dpkg-architecture)
  find_program(MEDIA_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(media_no_deb "the program is for ${CMAKE_SYSTEM_NAME}, not Linux")
  elseif(NOT MEDIA_DPKG_ARCHITECTURE OR NOT MEDIA_DPKG_SHLIBDEPS)
    set(media_no_deb "dpkg-architecture or dpkg-shlibdeps not found (Debian package dpkg-dev)")
  else()
    separate_arguments(media_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${media_flags} -print-multiarch
      OUTPUT_VARIABLE media_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status ERROR_QUIET)
    # clang++ from version 15 on prints none: its target's triple, without
    # the vendor (x86_64-pc-linux-gnu), is the multiarch name.
    if(NOT media_multiarch)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${media_flags} -dumpmachine
        OUTPUT_VARIABLE media_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status ERROR_QUIET)
      string(REGEX REPLACE "^([^-]+)-(pc|unknown)-" "\\1-" media_multiarch "${media_multiarch}")
    endif()
    if(status EQUAL 0 AND media_multiarch)
      execute_process(COMMAND ${MEDIA_DPKG_ARCHITECTURE} -t ${media_multiarch} -qDEB_HOST_ARCH
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status ERROR_QUIET)
    endif()
    if(NOT status EQUAL 0 OR NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
      set(media_no_deb "Debian has no architecture for the compiler's target '${media_multiarch}'")
    endif()
  endif()
  if(media_no_deb)
    message(STATUS "Package: TGZ, not DEB: ${media_no_deb}")
  else()
    set(CPACK_GENERATOR "DEB")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(media_cross_shlibdeps OFF)
    if(CMAKE_CROSSCOMPILING)
      # CPackProjectConfig.cmake asks dpkg-shlibdeps itself.
      set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
      set(media_cross_shlibdeps ON)
      list(TRANSFORM CMAKE_FIND_ROOT_PATH REPLACE "^(.+)$" "-l\\1/lib"
        OUTPUT_VARIABLE media_cross_libraries)
      execute_process(COMMAND ${MEDIA_DPKG_ARCHITECTURE} -qDEB_BUILD_ARCH
        OUTPUT_VARIABLE media_build_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
  endif()
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The lines that follow the summary in the package's description; each stays
# under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [=[
media-collection keeps a collection of music CDs and film DVDs in memory
while it runs. A CD has an artist, a title, a length and a list of songs; a
DVD has a title, a length, a year and a list of actors with their roles.
.
The user picks numbered choices from a main menu and two submenus to add,
delete and update CDs and DVDs, and to add or remove their songs and actors.
Each answer is typed on its own line, each change is confirmed in one line,
and the whole collection can be listed as two fixed-width tables.
.
It reads standard input and writes standard output only, so it can be used
at a terminal or driven by a script. Nothing is stored between runs.]=])
set(CPACK_STRIP_FILES ON)
# The package's folders are 0755 whatever the umask of the build, under
# which the install makes them (the files' modes are install()'s own).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_folders.cmake)
# And the package's members 0644 in its archive, whatever the umask.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_members.cmake)

configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake.configured @ONLY)
# The program's path is known only to generator expressions.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake
  INPUT ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake.configured)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
