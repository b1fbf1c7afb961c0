# cmake -DPREFIX=... -DWINEBOOT=... -DWINESERVER=... -P start_wine.cmake
# Readies the wine prefix PREFIX for the tests, which then share it:
#   0. a server left running by a run that was cut short is ended;
#   1. wineboot --init makes the prefix, or brings it up to date;
#   2. its server is left to end on its own, so that nothing of the boot is
#      cut short and the registry is written out;
#   3. a server is started for good, and
#   4. a plain boot starts wine's services under it.
# So every run of a test finds the server and the services up: none waits a
# second or more for them, and no service started by a test's own run keeps
# that test's output pipe open, and ctest waiting on it, as long as it lives.
# stop_wine.cmake ends them. What wine says on the way (the prefix created, a
# 32-bit helper that it lacks) is no finding; each step's status is.
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
# Finding no server to end is no failure.
execute_process(COMMAND ${WINESERVER} --kill
  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
foreach(step IN ITEMS "${WINESERVER};--wait" "${WINEBOOT};--init" "${WINESERVER};--wait"
    "${WINESERVER};--persistent" "${WINEBOOT}")
  # No pipe of the test's: what lives on in the background would hold it.
  execute_process(COMMAND ${step}
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " step "${step}")
    message(FATAL_ERROR "${step} in ${PREFIX} failed: ${status}")
  endif()
endforeach()
