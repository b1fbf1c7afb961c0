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
# The summary is the package's first description line; this text follows it.
set(CPACK_PACKAGE_DESCRIPTION "media-collection keeps music CDs (artist, title, length, songs) and \
film DVDs (title, length, year, actors) in memory for one run. The user picks \
numbered choices from a main menu and two submenus, types one answer per line \
and reads one-line confirmations and a two-table listing. It reads standard \
input only and stores nothing between runs.")
set(CPACK_STRIP_FILES ON)
include(CPack)
