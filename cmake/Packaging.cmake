# Debian package of the installed program and its manual page: cpack -G DEB.
set(CPACK_PACKAGE_NAME "media-collection")
set(CPACK_PACKAGE_VENDOR "The media-collection developers")
set(CPACK_PACKAGE_CONTACT "The media-collection developers <maintainers@users.noreply.c-seed-6629dba7.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "${PROJECT_DESCRIPTION}\n"
  " media-collection keeps music CDs (artist, title, length, songs) and film\n"
  " DVDs (title, length, year, actors) in memory for one run. The user picks\n"
  " numbered choices from a main menu and two submenus, types one answer per\n"
  " line and reads one-line confirmations and a two-table listing. It reads\n"
  " standard input only and stores nothing between runs.")
set(CPACK_STRIP_FILES ON)
include(CPack)
