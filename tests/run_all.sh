#!/usr/bin/env bash
# Builds and runs every test: the g++ and the clang++ builds (unit tests,
# golden files, valgrind, hostile input, the terminal, install and package,
# format, benchmark smoke run), the sanitizer build (the same tests under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer) and a bounded
# fuzz run. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

passed=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for preset in gcc clang debug fuzz; do
  echo "=== preset $preset"
  cmake --workflow --preset "$preset" 2>&1 | tee "$log"
  summary=$(grep -E '^[0-9]+% tests passed, 0 tests failed out of [0-9]+$' "$log")
  passed=$((passed + ${summary##* }))
done
echo "=== every preset passed"
echo "$passed passed, 0 failed"
