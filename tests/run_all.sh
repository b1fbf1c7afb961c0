#!/usr/bin/env bash
# Builds and runs every test, each build configured afresh: the g++ and the
# clang++ builds (unit tests, golden files, valgrind, hostile input, failed
# runs, anomalies, the terminal, the documents' commands, install and package,
# format, tidy, benchmark smoke run), the clang++ build with libc++ (all of
# those but the benchmark), the sanitizer build (all of those but valgrind,
# anomalies, install and the benchmark, under AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer), a bounded fuzz run, the coverage build (the
# g++ build's tests but anomalies, install and the benchmark, and the failed
# runs without the file-size case), the Windows build under wine (unit tests,
# golden files, hostile input, the full-device endings, install tree and ZIP
# package, format, tidy), gcovr's line and branch figures of src/ from the
# coverage build, and the release build, started once, with its install and
# package test. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

passed=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for preset in gcc clang libcxx debug fuzz coverage windows; do
  echo "=== preset $preset"
  cmake --workflow --preset "$preset" --fresh 2>&1 | tee "$log"
  summary=$(grep -E '^[0-9]+% tests passed, 0 tests failed out of [0-9]+$' "$log")
  passed=$((passed + ${summary##* }))
done

# What the coverage build's tests reached; CONTRIBUTING.md says why these
# flags and what is left uncovered.
echo "=== coverage of src/"
gcovr -r . --filter 'src/' --exclude-throw-branches --exclude-unreachable-branches \
  --print-summary build/coverage

echo "=== release build: install and package"
cmake --preset release --fresh >/dev/null
cmake --build --preset release
# Where the README's first command starts it.
build/release/media-collection </dev/null >/dev/null
bash tests/install/install_test.sh build/release
passed=$((passed + 1))

echo "=== every preset passed"
echo "$passed passed, 0 failed"
