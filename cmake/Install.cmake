# What `cmake --install` and the package put in place.
#
# On Windows, one folder, as a Windows user unpacks it: the program, its
# licence, the README and the manual page rendered as plain UTF-8 text (no
# bold or underline, which a text editor would show as stray characters).
#
# Elsewhere, the program, its manual page and, in the documentation folder,
# the copyright and the changelog. The page and the changelog are installed
# gzipped, reproducibly (gzip -9n), as Debian asks.
include(GNUInstallDirs)

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/doc)
if(WIN32)
  find_program(GROFF_EXECUTABLE groff)
  if(NOT GROFF_EXECUTABLE)
    message(FATAL_ERROR "groff not found: the manual page is installed rendered as text (Debian package groff-base)")
  endif()
  set(media_manual_text ${PROJECT_BINARY_DIR}/doc/media-collection.txt)
  add_custom_command(OUTPUT ${media_manual_text}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF_EXECUTABLE}
      -DINPUT=${PROJECT_SOURCE_DIR}/doc/media-collection.1 -DOUTPUT=${media_manual_text}
      -P ${PROJECT_SOURCE_DIR}/cmake/render_manual.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/media-collection.1
      ${PROJECT_SOURCE_DIR}/cmake/render_manual.cmake
    COMMENT "Rendering doc/media-collection.1 as text"
    VERBATIM)
  add_custom_target(media_docs ALL DEPENDS ${media_manual_text})
  set(media_program_dir .)
else()
  find_program(GZIP_EXECUTABLE gzip)
  if(NOT GZIP_EXECUTABLE)
    message(FATAL_ERROR "gzip not found: the manual page and the changelog are installed gzipped (Debian package gzip)")
  endif()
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
  set(media_program_dir ${CMAKE_INSTALL_BINDIR})
endif()

install(TARGETS media-collection RUNTIME DESTINATION ${media_program_dir})
# The compiler's notes in .comment serve nobody in a stripped binary.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${media_program_dir}/$<TARGET_FILE_NAME:media-collection>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
if(WIN32)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES README.md ${media_manual_text} DESTINATION .)
else()
  install(FILES ${PROJECT_BINARY_DIR}/doc/media-collection.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
