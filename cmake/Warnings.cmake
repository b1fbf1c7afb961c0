# media::warnings: the compiler warnings that the project's own code obeys,
# fatal with MEDIA_WERROR (the development presets). Each target links it
# PRIVATE, so that nothing it builds imposes them on another.
add_library(media_warnings INTERFACE)
add_library(media::warnings ALIAS media_warnings)
target_compile_options(media_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnull-dereference -Wold-style-cast -Wcast-align -Wdouble-promotion
  -Wformat=2 -Wimplicit-fallthrough -Wmisleading-indentation
  -Wnon-virtual-dtor -Woverloaded-virtual
  # g++ alone has these; clang++ would warn of each unknown one.
  $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond>
  $<$<CXX_COMPILER_ID:GNU>:-Wlogical-op>
  $<$<CXX_COMPILER_ID:GNU>:-Wuseless-cast>
  $<$<BOOL:${MEDIA_WERROR}>:-Werror>)
