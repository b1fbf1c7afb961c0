# media::warnings: the compiler warnings that the project's own code obeys,
# fatal with MEDIA_WERROR (the development presets). Each target links it
# PRIVATE, so that nothing it builds imposes them on another.
add_library(media_warnings INTERFACE)
add_library(media::warnings ALIAS media_warnings)
target_compile_options(media_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  $<$<BOOL:${MEDIA_WERROR}>:-Werror>)
