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

# The date of the changelog's first (newest) entry, from its trailer line
# ("Tue, 22 Dec 2026 12:00:00 +0000"), in seconds since 1970, counted here
# so that no date command is needed. The count is checked by
# string(TIMESTAMP), which formats SOURCE_DATE_EPOCH when it is set.
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog media_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^.*>  " "" media_changelog_date "${media_trailer}")
if(NOT media_changelog_date MATCHES
    "^[A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
  message(FATAL_ERROR "doc/changelog: the first entry's date is not as dpkg writes it: '${media_changelog_date}'")
endif()
set(media_fields ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}
  ${CMAKE_MATCH_5} ${CMAKE_MATCH_6} ${CMAKE_MATCH_7} ${CMAKE_MATCH_8} ${CMAKE_MATCH_9})
list(TRANSFORM media_fields REPLACE "^0([0-9])" "\\1")
list(POP_FRONT media_fields day month_name year hour minute second sign zone_hours zone_minutes)
set(media_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND media_months ${month_name} month)
if(month EQUAL -1)
  message(FATAL_ERROR "doc/changelog: no month is called '${month_name}'")
endif()
# Days since 1970-01-01 of a date in the Gregorian calendar, from a year
# that starts in March, so that the leap day comes last.
math(EXPR month "${month} + 1")
if(month LESS_EQUAL 2)
  math(EXPR year "${year} - 1")
  math(EXPR month "${month} + 9")
else()
  math(EXPR month "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
  "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
math(EXPR media_local_time "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}")
math(EXPR MEDIA_SOURCE_DATE_EPOCH
  "${media_local_time} - (${sign}1) * (${zone_hours} * 3600 + ${zone_minutes} * 60)")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(media_builders_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${media_local_time})
string(TIMESTAMP media_shown "%a, %d %b %Y %H:%M:%S" UTC)
if(DEFINED media_builders_epoch)
  set(ENV{SOURCE_DATE_EPOCH} "${media_builders_epoch}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()
if(NOT media_changelog_date MATCHES "^${media_shown} ")
  message(FATAL_ERROR "doc/changelog: its date '${media_changelog_date}' is counted as ${media_shown}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
