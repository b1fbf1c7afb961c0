# Canaries, included at the end of tests/CMakeLists.txt: for each runner, one
# test that points it at a wrong program or a wrong expectation, registered
# wherever the runner's own test is. testing/expect_failure.py passes it only
# when the runner fails as it does when a check finds a fault: a status other
# than 0, its own report line naming the planted fault, no traceback. A
# runner that cannot fail (one started through the emulator that never waits
# for it, say) fails its canary.
#
# The wrong program answers nothing and leaks; built here, it is a program of
# the build's system, run as the program is (under wine for a Windows build).

add_executable(wrong_program ${CMAKE_CURRENT_LIST_DIR}/wrong_program.cpp)
target_link_libraries(wrong_program PRIVATE media::warnings)
set(media_wrong_program $<TARGET_FILE:wrong_program>)
set(media_judge ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/testing/expect_failure.py)

# media_canary(RUNNER_TEST EXPECT REGEX [REPORT REGEX] COMMAND ...): the
# canary of the test RUNNER_TEST, if that test is registered here, running
# COMMAND, whose failure must bring a report line that matches EXPECT.
function(media_canary runner)
  cmake_parse_arguments(PARSE_ARGV 1 canary "" "EXPECT;REPORT" "COMMAND")
  if(NOT TEST ${runner})
    return()
  endif()
  set(report "")
  if(canary_REPORT)
    set(report --report ${canary_REPORT})
  endif()
  add_test(NAME canary.${runner}
    COMMAND ${media_judge} ${report} --expect ${canary_EXPECT} -- ${canary_COMMAND})
  set_tests_properties(canary.${runner} PROPERTIES LABELS canary)
  media_run_under_wine(canary.${runner})
endfunction()

# The golden runner, one byte short of the right output.
media_canary(golden.listing_empty EXPECT "standard output differs"
  COMMAND ${Python3_EXECUTABLE} ${golden_runner}
    --program $<TARGET_FILE:media-collection>
    --input ${CMAKE_CURRENT_SOURCE_DIR}/golden/listing_empty.in
    --expected ${CMAKE_CURRENT_LIST_DIR}/listing_empty_one_blank_short.out
    ${media_emulator_options})

# The golden runner under memcheck, given the wrong program's very output:
# only its leak can fail it.
media_canary(valgrind.listing_empty EXPECT "exit status 99"
  COMMAND ${Python3_EXECUTABLE} ${golden_runner}
    --program ${media_wrong_program}
    --input ${CMAKE_CURRENT_SOURCE_DIR}/golden/listing_empty.in
    --expected ${CMAKE_CURRENT_LIST_DIR}/wrong_program.out
    --valgrind ${VALGRIND_EXECUTABLE})

media_canary(hostile EXPECT "^FAIL: end of input at"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/hostile/hostile_test.py
    --program ${media_wrong_program} ${media_emulator_options})

media_canary(endings EXPECT "/dev/full: exit status 0, expected 1"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/endings/endings_test.py
    --program ${media_wrong_program} ${endings_options})

media_canary(anomaly EXPECT "the script's clean run"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/anomaly/anomaly_test.py
    --program ${media_wrong_program}
    --failing-alloc $<TARGET_FILE:failing_alloc>
    --unbuffered-stdin $<TARGET_FILE:unbuffered_stdin>
    --strace ${STRACE_EXECUTABLE})

media_canary(anomaly.cut_writes EXPECT "^FAIL: actors, writes cut to 1 byte: standard output differs"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/anomaly/cut_writes_test.py
    --program ${media_wrong_program} --cut-writes $<TARGET_FILE:cut_writes>)

media_canary(terminal EXPECT "never showed"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal/terminal_test.py
    --program ${media_wrong_program} ${terminal_options})

media_canary(terminal.listing EXPECT "never showed"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal/listing_test.py
    --program ${media_wrong_program}
    --locales ${CMAKE_CURRENT_BINARY_DIR}/canary-terminal-locales)

media_canary(terminal.reliability EXPECT "^FAIL: standard input a pseudo-terminal's master"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal/reliability_test.py
    --program ${media_wrong_program} ${terminal_options})

media_canary(terminal.editor EXPECT "^FAIL: the keys, end to end: never showed"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/terminal/editor_test.py
    --program ${media_wrong_program} --first ${terminal_options})

media_canary(terminal.completion
  EXPECT "^FAIL: Delete, Update, Remove Song, Remove Actor by Tab, C.UTF-8: the collection was never filled"
  COMMAND ${MEDIA_PYTE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/terminal/completion_test.py
    --program ${media_wrong_program})

media_canary(terminal.screen EXPECT "never showed"
  COMMAND ${MEDIA_PYTE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/terminal/screen_test.py
    --program ${media_wrong_program})

# The width table's check, given another table for the committed one, of
# the version of the database here, so that the two are compared.
if(TEST generated.character_widths)
  execute_process(COMMAND ${Python3_EXECUTABLE}
      ${PROJECT_SOURCE_DIR}/tools/generate_character_widths.py --ucd ${MEDIA_UNICODE_DATA}
      --print-version
    OUTPUT_VARIABLE database_version OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(wrong_table ${CMAKE_CURRENT_BINARY_DIR}/canary/wrong_character_widths.inc)
  file(WRITE ${wrong_table}
    "// Generated from the Unicode Character Database ${database_version} by\n"
    "run(0x000000, 0), run(0x000001, 1),\n")
endif()
media_canary(generated.character_widths EXPECT "is not what"
  COMMAND ${generated_check} -DCOMMITTED=${wrong_table}
    -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/canary/character_widths.inc
    -P ${CMAKE_CURRENT_SOURCE_DIR}/generated/check_generated.cmake)

# The case-folding table's check, the same way: a table of the database's
# version that holds one wrong folding.
if(TEST generated.case_folding)
  execute_process(COMMAND ${Python3_EXECUTABLE}
      ${PROJECT_SOURCE_DIR}/tools/generate_case_folding.py --ucd ${MEDIA_UNICODE_DATA}
      --print-version
    OUTPUT_VARIABLE folding_version OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(wrong_folding ${CMAKE_CURRENT_BINARY_DIR}/canary/wrong_case_folding.inc)
  file(WRITE ${wrong_folding}
    "// Generated from the Unicode Character Database ${folding_version} by\n"
    "fold(0x000041, 0x00005A, 1, 31),\n")
endif()
media_canary(generated.case_folding EXPECT "is not what"
  COMMAND ${CMAKE_COMMAND} -DPYTHON=${Python3_EXECUTABLE}
    -DGENERATOR=${PROJECT_SOURCE_DIR}/tools/generate_case_folding.py
    -DUCD=${MEDIA_UNICODE_DATA}
    -DCOMMITTED=${wrong_folding}
    -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/canary/case_folding.inc
    -P ${CMAKE_CURRENT_SOURCE_DIR}/generated/check_generated.cmake)

media_canary(docs EXPECT "^FAIL: manual example"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/docs/docs_test.py
    --program ${media_wrong_program} --source ${PROJECT_SOURCE_DIR}
    --groff ${GROFF_EXECUTABLE})

if(media_wine)
  media_canary(console EXPECT "never reads"
    COMMAND ${MEDIA_PYTE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/console/console_test.py
      --program ${media_wrong_program} ${media_emulator_options} --first)
  media_canary(console.editor EXPECT "^FAIL: the editing keys: wine's console never reads"
    COMMAND ${MEDIA_PYTE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/console/editor_test.py
      --program ${media_wrong_program} ${media_emulator_options}
      --host $<TARGET_FILE:console_host> --first)

  # The ZIP test, given a source whose LICENSE and README.md the package
  # does not hold.
  media_canary(install EXPECT "is not the source's LICENSE"
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/install/zip_test.py
      --build ${PROJECT_BINARY_DIR} --source ${CMAKE_CURRENT_LIST_DIR}/other_source
      --objdump ${CMAKE_OBJDUMP} ${media_emulator_options})
endif()
if(media_emulated)
  # A failing GoogleTest case under the emulator, started as the unit tests
  # are. (Under wine their one test is called unit; under qemu each case is
  # a test of its own, unit.SUITE.CASE, listed only as ctest runs.)
  add_executable(failing_unit_test ${CMAKE_CURRENT_LIST_DIR}/failing_unit_test.cpp)
  target_link_libraries(failing_unit_test PRIVATE media::warnings GTest::gtest GTest::gtest_main)
  add_test(NAME canary.unit
    COMMAND ${media_judge} --report "^\\[  FAILED  \\] " --expect "Canary.FailsAsAFailingCaseDoes"
      -- ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:failing_unit_test>)
  set_tests_properties(canary.unit PROPERTIES LABELS canary)
  media_run_under_wine(canary.unit)
endif()
if(NOT media_wine)
  # The Debian package's test, told to expect the session's DVD refused.
  media_canary(install EXPECT "printed something else"
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/install_test.sh ${media_emulator_options}
      ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_LIST_DIR}/install_session_refused.out)
endif()
# The packagers' builds, with the program's own hardening off.
media_canary(install.packager EXPECT "is not (a position-independent executable|linked with BIND_NOW)"
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/packager_test.sh
    ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/packager-canary ${CMAKE_COMMAND}
    ${CMAKE_CXX_COMPILER} ${CMAKE_GENERATOR} -DMEDIA_HARDEN=OFF)

# The fortify reading's rows, judged by a "compiler" that defines nothing.
media_canary(install.fortified EXPECT "^FAIL: Arch's spelling"
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/install/fortified_test.py
    --compiler "${CMAKE_COMMAND} -E true")

# The next Debian release's run, a wrong one that passes without running.
media_canary(ci.debian_chroot EXPECT "exit status 0, expected 77"
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ci/debian_chroot_test.sh
    ${CMAKE_CURRENT_LIST_DIR}/wrong_debian_chroot ${CMAKE_CURRENT_BINARY_DIR}/debian-chroot-canary)

# The configure without GNU's and Debian's tools, with gzip left in place.
media_canary(install.configure EXPECT "without gzip did not stop"
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/configure_test.sh ${PROJECT_SOURCE_DIR}
    ${CMAKE_CURRENT_BINARY_DIR}/configure-canary ${CMAKE_COMMAND} ${CMAKE_GENERATOR} --keep=gzip)

if(TEST canary.install)
  # Both install this build, and cmake --install writes the build's
  # install_manifest.txt: one at a time.
  set_tests_properties(install canary.install PROPERTIES RESOURCE_LOCK install_manifest)
endif()
