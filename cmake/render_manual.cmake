# cmake -DGROFF=... -DINPUT=... -DOUTPUT=... -P render_manual.cmake
# Renders the manual page INPUT as plain UTF-8 text into OUTPUT: no escape
# sequences and no overstriking, so bold and underline are dropped. A warning
# of groff fails the build, as a page that renders wrong would.
execute_process(COMMAND ${GROFF} -ww -man -Tutf8 -P-c -P-b -P-o -P-u ${INPUT}
  OUTPUT_FILE ${OUTPUT}
  ERROR_VARIABLE warnings
  COMMAND_ERROR_IS_FATAL ANY)
if(warnings)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "groff warns on ${INPUT}:\n${warnings}")
endif()
