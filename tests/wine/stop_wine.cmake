# cmake -DPREFIX=... -DWINESERVER=... -P stop_wine.cmake
# Ends every program still running in the wine prefix PREFIX and its server,
# and waits until they are gone. Finding no server running is no failure.
set(ENV{WINEPREFIX} ${PREFIX})
execute_process(COMMAND ${WINESERVER} --kill
  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
execute_process(COMMAND ${WINESERVER} --wait RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineserver --wait in ${PREFIX} failed: ${status}")
endif()
