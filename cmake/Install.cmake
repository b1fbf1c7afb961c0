# What `cmake --install` and the package put in place: the program, its
# manual page and, in the documentation folder, the copyright and the
# changelog. The page and the changelog are installed gzipped, reproducibly
# (gzip -9n), as Debian asks.
include(GNUInstallDirs)

find_program(GZIP_EXECUTABLE gzip REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
set(media_gzipped "")
foreach(source doc/media-collection.1 doc/changelog)
  get_filename_component(name ${source} NAME)
  set(gzipped ${PROJECT_BINARY_DIR}/doc/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${GZIP_EXECUTABLE}
      -DINPUT=${PROJECT_SOURCE_DIR}/${source} -DOUTPUT=${gzipped}
      -P ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND media_gzipped ${gzipped})
endforeach()
add_custom_target(media_docs ALL DEPENDS ${media_gzipped})

install(TARGETS media-collection RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's notes in .comment serve nobody in a stripped binary.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/media-collection\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${PROJECT_BINARY_DIR}/doc/media-collection.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
