# cmake -DPYTHON=... -DGENERATOR=... -DUCD=... -DCOMMITTED=... -DOUTPUT=... -P check_generated.cmake
# Runs the generator of a committed source file on the data of this machine,
# into OUTPUT in the build folder, and fails unless it wrote COMMITTED byte
# for byte: the committed file is then what its generator and its data make.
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
