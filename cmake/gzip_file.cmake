# cmake -DGZIP=... -DINPUT=... -DOUTPUT=... -P gzip_file.cmake
# Compresses INPUT into OUTPUT with no name or time stamp inside, so the same
# input always gives the same bytes.
execute_process(COMMAND ${GZIP} -9n -c ${INPUT}
  OUTPUT_FILE ${OUTPUT}
  COMMAND_ERROR_IS_FATAL ANY)
