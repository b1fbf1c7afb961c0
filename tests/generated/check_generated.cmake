# cmake -DPYTHON=... -DGENERATOR=... -DUCD=... -DCOMMITTED=... -DOUTPUT=...
#   [-DTABLE=src/text/...] -P check_generated.cmake
# Runs the generator of a committed table on the Unicode Character
# Database of this machine, into OUTPUT in the build folder, and fails
# unless it wrote COMMITTED byte for byte: the committed table is then what
# its generator makes of its data. That holds only where the database is of
# the Unicode version that the table's header names; of another version,
# the check is not run, and says so ("not run: ...", which CTest counts as
# skipped, never as passed). Moving the table to that version is done on
# purpose, with the generator (the line it prints).

# The table's path in the source tree, as its regeneration names it.
if(NOT TABLE)
  set(TABLE src/text/character_widths.inc)
endif()

# The version that a table's header names.
file(STRINGS ${COMMITTED} header LIMIT_COUNT 1
  REGEX "Unicode Character Database [0-9]+\\.[0-9]+\\.[0-9]+")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" table_version "${header}")
if(NOT table_version)
  message(NOTICE "FAIL: ${COMMITTED} names no Unicode version in its header")
  message(FATAL_ERROR "${COMMITTED}: no \"Unicode Character Database N.N.N\" line")
endif()

execute_process(COMMAND ${PYTHON} ${GENERATOR} --ucd ${UCD} --print-version
  OUTPUT_VARIABLE database_version OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} --ucd ${UCD} --print-version failed: ${status}")
endif()

if(NOT database_version STREQUAL table_version)
  # Versions as Unicode names them: 15.0, 15.1.1.
  string(REGEX REPLACE "\\.0$" "" database "${database_version}")
  string(REGEX REPLACE "\\.0$" "" table "${table_version}")
  message(NOTICE "not run: the database here is Unicode ${database}, the table is from ${table}; "
    "to make the table of ${database}: ${GENERATOR} --ucd ${UCD} --output ${TABLE}")
  return()
endif()

get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${PYTHON} ${GENERATOR} --ucd ${UCD} --output ${OUTPUT}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(NOTICE "FAIL: ${COMMITTED} is not what ${GENERATOR} writes")
  message(FATAL_ERROR "${GENERATOR} writes ${OUTPUT}, which is not ${COMMITTED}: "
    "compare them (diff -u ${COMMITTED} ${OUTPUT}); if the generator or the data "
    "was changed on purpose, generate it again and commit it")
endif()
