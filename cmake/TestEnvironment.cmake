# Keeps what the tests write in the build folder. Every test gets a home of
# its own, build/test-homes/NAME, with the XDG folders inside it, and Python
# is told to write no bytecode: so what the programs that a test starts keep
# between runs (rlwrap's history, wine's and fontconfig's caches, wine's menu
# entries, Python's __pycache__ beside the runners) goes nowhere near the
# user's home or the source tree.

# Sets VAR to the environment of a test whose home is HOME.
function(media_test_environment var home)
  file(MAKE_DIRECTORY ${home})
  set(${var}
    HOME=${home}
    XDG_CONFIG_HOME=${home}/.config
    XDG_CACHE_HOME=${home}/.cache
    XDG_DATA_HOME=${home}/.local/share
    XDG_STATE_HOME=${home}/.local/state
    PYTHONDONTWRITEBYTECODE=1
    PARENT_SCOPE)
endfunction()

# Gives that environment to every test registered so far in the calling
# folder, each with a home named after it. Call it at the end of each folder
# that registers tests.
function(media_keep_tests_in_the_build)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    media_test_environment(environment ${PROJECT_BINARY_DIR}/test-homes/${test})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
  endforeach()
endfunction()

# The same for the tests that gtest_discover_tests lists only when ctest
# runs, named by its TEST_LIST variable LIST, all with the home NAME and
# the further VARIABLE=VALUE entries given after it: a file that ctest
# includes after the listing sets their environment.
function(media_keep_discovered_tests_in_the_build list name)
  media_test_environment(environment ${PROJECT_BINARY_DIR}/test-homes/${name})
  list(APPEND environment ${ARGN})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${script}
    "set_tests_properties(\${${list}} PROPERTIES ENVIRONMENT [==[${environment}]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
