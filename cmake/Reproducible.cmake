# Builds of one commit are the same bytes whatever folders they are made
# in, and whenever. The source and build folders' paths, which the debug
# information and __FILE__ would carry, are written as . and build (the
# build folder's map comes last, since g++ takes the last that matches and
# the build folder may lie inside the source). A Windows program's PE time
# stamp is SOURCE_DATE_EPOCH as the configure saw it or, unset, the
# changelog's date (MEDIA_SOURCE_DATE_EPOCH, which the package's files are
# dated at too): the linker reads it from its environment.

# The date of the changelog's first (newest) entry, from its trailer line
# ("Tue, 22 Dec 2026 12:00:00 +0000"), in seconds since 1970, counted here
# so that no date command is needed. The count is checked by
# string(TIMESTAMP), which formats SOURCE_DATE_EPOCH when it is set.
function(media_count_changelog_date)
  file(STRINGS ${PROJECT_SOURCE_DIR}/doc/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^.*>  " "" date "${trailer}")
  if(NOT date MATCHES
      "^[A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "doc/changelog: the first entry's date is not as dpkg writes it: '${date}'")
  endif()
  set(fields ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4}
    ${CMAKE_MATCH_5} ${CMAKE_MATCH_6} ${CMAKE_MATCH_7} ${CMAKE_MATCH_8} ${CMAKE_MATCH_9})
  list(TRANSFORM fields REPLACE "^0([0-9])" "\\1")
  list(POP_FRONT fields day month_name year hour minute second sign zone_hours zone_minutes)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${month_name} month)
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
  math(EXPR local_time "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}")
  math(EXPR epoch
    "${local_time} - (${sign}1) * (${zone_hours} * 3600 + ${zone_minutes} * 60)")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(builders_epoch "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${local_time})
  string(TIMESTAMP shown "%a, %d %b %Y %H:%M:%S" UTC)
  if(DEFINED builders_epoch)
    set(ENV{SOURCE_DATE_EPOCH} "${builders_epoch}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  if(NOT date MATCHES "^${shown} ")
    message(FATAL_ERROR "doc/changelog: its date '${date}' is counted as ${shown}")
  endif()
  set(MEDIA_SOURCE_DATE_EPOCH ${epoch} PARENT_SCOPE)
endfunction()
media_count_changelog_date()

include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-ffile-prefix-map=/a=b MEDIA_HAS_FILE_PREFIX_MAP)
# Coverage counters keep the paths as they are, for gcovr to find the
# sources by.
if(MEDIA_HAS_FILE_PREFIX_MAP AND NOT MEDIA_COVERAGE)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

if(MINGW)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(MEDIA_LINK_EPOCH "$ENV{SOURCE_DATE_EPOCH}" CACHE INTERNAL "The PE time stamp")
  else()
    set(MEDIA_LINK_EPOCH ${MEDIA_SOURCE_DATE_EPOCH} CACHE INTERNAL "The PE time stamp")
  endif()
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
    "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${MEDIA_LINK_EPOCH}")
endif()
