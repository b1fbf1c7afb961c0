# media::instrumentation: what a build asks for of every object it makes, the
# product's and the tests' alike: the sanitizers, coverage counters, the
# fuzzer's coverage, and debug information that valgrind can read. The
# product library links it PUBLIC, so it reaches every target that links the
# product.
add_library(media_instrumentation INTERFACE)
add_library(media::instrumentation ALIAS media_instrumentation)
# valgrind 3.19 cannot read the DWARF 5 that clang writes by default.
target_compile_options(media_instrumentation INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:Clang>,$<CONFIG:Debug,RelWithDebInfo>>:-gdwarf-4>)
if(MEDIA_SANITIZE)
  set(media_sanitizer_flags
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(media_instrumentation INTERFACE ${media_sanitizer_flags})
  target_link_options(media_instrumentation INTERFACE ${media_sanitizer_flags})
endif()
if(MEDIA_COVERAGE)
  target_compile_options(media_instrumentation INTERFACE --coverage -O0)
  target_link_options(media_instrumentation INTERFACE --coverage)
  # Every build starts the counters afresh. An earlier run's would be added to
  # the next run's, and the first run of an object rebuilt since complains of
  # them on standard error, where the tests expect nothing.
  add_custom_target(media_coverage_reset ALL
    COMMAND ${CMAKE_COMMAND} -DDIRECTORY=${PROJECT_BINARY_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/remove_counters.cmake
    COMMENT "Removing the coverage counters of earlier runs"
    VERBATIM)
endif()
if(MEDIA_BUILD_FUZZ)
  # Coverage for the fuzzer, in every part it drives.
  target_compile_options(media_instrumentation INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(media_instrumentation INTERFACE -fsanitize=fuzzer-no-link)
endif()
