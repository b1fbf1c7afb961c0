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
#
# First of all it looks for every command, file and Python module named in
# tests/requirements, and stops at once, naming each that is missing and its
# Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r what package; do
  case $what in
    '' | '#'*) continue ;;
    python3:*) /usr/bin/python3 -c "import ${what#python3:}" 2>/dev/null ;;
    /*) compgen -G "$what" >/dev/null ;;
    *) command -v "$what" >/dev/null ;;
  esac || missing+=("$what (Debian package $package)")
done <tests/requirements
if ((${#missing[@]})); then
  echo "tests/run_all.sh: this machine lacks what the tests need:"
  printf '  %s\n' "${missing[@]}"
  echo "Install those packages; .ci/run, run as root, installs every missing one" \
    "(with apt-get), then runs this script."
  exit 1
fi >&2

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
