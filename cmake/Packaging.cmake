# The installed files as a package: on Windows a ZIP of one folder (cpack -G
# ZIP), elsewhere a Debian package of the program, its manual page,
# copyright and changelog (cpack -G DEB). Files are stripped (and lose
# .comment) on the way in.
set(CPACK_PACKAGE_NAME "media-collection")
set(CPACK_PACKAGE_VENDOR "The media-collection developers")
set(CPACK_PACKAGE_CONTACT "The media-collection developers <maintainers@users.noreply.c-seed-6629dba7.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
if(WIN32)
  set(CPACK_GENERATOR "ZIP")
else()
  set(CPACK_GENERATOR "DEB")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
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
  ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
