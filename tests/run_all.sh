#!/usr/bin/env bash
# Builds and runs every test, each build configured afresh and all of them
# side by side, each into its own log, build/run_all/NAME.log:
# - gcc, clang (g++, clang++ 14): unit tests, golden files, hostile input,
#   failed runs, the terminal, the documents' commands, install and package,
#   format, the width table's check, the benchmark's smoke run, and a canary
#   for each runner; valgrind and the anomaly test in gcc (libstdc++),
#   clang-tidy in clang (Linux); the packagers' builds (Debian's flags,
#   static, two folders) in both;
# - libcxx (clang++ with libc++): the same but the benchmark and the
#   packagers' builds, with valgrind and the anomaly test on libc++;
# - debug (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer): the
#   same but valgrind, anomalies, install and the benchmark;
# - fuzz: a bounded fuzz run;
# - coverage: the gcc build's tests but valgrind, anomalies, install and the
#   benchmark, the failed runs without the file-size case; then gcovr's
#   report of src/, printed at the end: file by file the lines never run and
#   those with a branch never taken, and the figures;
# - windows, under wine: unit tests, golden files, hostile input, the
#   failed runs of a full device, a closed input and a closed pipe, install
#   tree and ZIP package, the program at wine's console (the console test),
#   their canaries; format, the width table's check, and clang-tidy parsing
#   for Windows;
# - windows-i686, under 32-bit wine: the same as windows but clang-tidy;
# - m32 (g++ -m32, the 32-bit x86 program on this system): the gcc build's
#   tests but valgrind, clang-tidy, the packagers' builds and the benchmark;
# - linux-aarch64, linux-s390x (Debian's cross g++), under qemu-user: unit
#   tests, golden files, hostile input, install and package, their
#   canaries, format and the width table's check;
# - release: built, started once, its install and package tested.
# Each build's end is reported as it comes; a build that failed has its log
# printed. The script fails when any did, once all have ended. At the end it
# names each test that CTest skipped (a runner that could not check on this
# machine) and counts those apart: a skip is never a pass.
#
# Before anything else it looks for every command, file and Python module
# that tests/requirements names, at the LLVM and GCC versions that
# tests/toolchain_versions.sh finds, and stops at once, naming each that is
# missing and its Debian package.
#
# Each build compiles CMAKE_BUILD_PARALLEL_LEVEL jobs at a time and runs
# CTEST_PARALLEL_LEVEL tests at a time; unset, each is a quarter of the
# cores (at least two), since twelve builds share them. Whatever they are set
# to, the anomaly test and clang-tidy spread their runs over every core that
# they may use: taskset -c 0-3 bash tests/run_all.sh keeps it all on four.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/toolchain_versions.sh

missing=()
while read -r what package; do
  case $what in
    '' | '#'*) continue ;;
    python3:*) /usr/bin/python3 -c "import ${what#python3:}" 2>/dev/null ;;
    /*) compgen -G "$what" >/dev/null ;;
    *) command -v "$what" >/dev/null ;;
  esac || missing+=("$what (Debian package $package)")
done < <(requirements)
if ((${#missing[@]})); then
  echo "tests/run_all.sh: this machine lacks what the tests need:"
  printf '  %s\n' "${missing[@]}"
  echo "Install those packages; .ci/run, run as root, installs every missing one" \
    "(with apt-get), then runs this script."
  exit 1
fi >&2

share=$(($(nproc) / 4))
((share >= 2)) || share=2
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$share}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$share}

logs=build/run_all
rm -rf "$logs"
mkdir -p "$logs"

workflow() {  # PRESET
  cmake --workflow --preset "$1" --fresh
}

coverage() {
  workflow coverage
  # What the coverage build's tests reached: for each file the lines never
  # run, then the lines with a branch never taken, then the figures.
  # CONTRIBUTING.md says why these flags and how to read them.
  local gcovr=(gcovr -r . --filter 'src/' --exclude-throw-branches --exclude-unreachable-branches)
  {
    "${gcovr[@]}" build/coverage
    "${gcovr[@]}" --branches --print-summary build/coverage
  } >"$logs/gcovr.txt"
}

release() {
  cmake --preset release --fresh
  cmake --build --preset release
  # Where the README's first command starts it.
  build/release/media-collection </dev/null >/dev/null
  # With a home of its own, as every CTest test has (cmake/TestEnvironment.cmake).
  local home=$PWD/build/release/test-home
  mkdir -p "$home"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
    XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state \
    bash tests/install/install_test.sh build/release
}

declare -A name_of started
start() {  # NAME COMMAND...: runs COMMAND in the background into NAME's log
  local name=$1
  shift
  "$@" >"$logs/$name.log" 2>&1 </dev/null &
  name_of[$!]=$name
  started[$name]=$SECONDS
}
# Nothing outlives the script when it is stopped.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

echo "=== building and testing side by side, each build with" \
  "CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL" \
  "CTEST_PARALLEL_LEVEL=$CTEST_PARALLEL_LEVEL; logs in $logs/"
for preset in fuzz libcxx gcc clang debug windows; do
  start "$preset" workflow "$preset"
done
start coverage coverage
for preset in windows-i686 m32 linux-aarch64 linux-s390x; do
  start "$preset" workflow "$preset"
done
start release release

passed=0
failed=0
failed_builds=()
skipped=()  # PRESET: TEST, for each test that CTest did not run
while ((${#name_of[@]})); do
  status=0
  wait -n -p pid || status=$?
  name=${name_of[$pid]}
  unset "name_of[$pid]"
  took=$((SECONDS - started[$name]))
  log=$logs/$name.log
  # A build that ran CTest counts its tests; the others, one check each.
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$' "$log" || true)
  if [[ -n $summary ]]; then
    total=${summary##* }
    bad=$(sed -E 's/^.* ([0-9]+) tests failed.*$/\1/' <<<"$summary")
    # CTest counts a test that it did not run (skipped, disabled) among
    # those that passed, and lists it apart.
    not_run=$(awk '/^The following tests did not run:$/ { list = 1; next }
      list && /^\t *[0-9]+ - / { sub(/^\t *[0-9]+ - /, ""); print; next }
      { list = 0 }' "$log")
    while read -r test; do
      [[ -z $test ]] || skipped+=("$name: $test")
    done <<<"$not_run"
    total=$((total - $(grep -c . <<<"$not_run" || true)))
  else
    total=1
    bad=$((status != 0))
  fi
  if ((status == 0 && bad == 0)); then
    passed=$((passed + total))
    echo "=== $name passed ($total) in $took s"
  else
    ((bad > 0)) || bad=1
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    failed_builds+=("$name")
    echo "=== $name FAILED (status $status) in $took s; its log, $log:"
    cat "$log"
  fi
done
trap - EXIT

if [[ -s $logs/gcovr.txt ]]; then
  echo "=== coverage of src/"
  cat "$logs/gcovr.txt"
fi
if ((${#skipped[@]})); then
  echo "=== skipped: ${#skipped[@]}, each not checked on this machine (its log says why)"
  printf '  %s\n' "${skipped[@]}"
fi
if ((${#failed_builds[@]})); then
  echo "=== failed: ${failed_builds[*]}"
  echo "$passed passed, $failed failed, ${#skipped[@]} skipped"
  exit 1
fi
echo "=== every preset passed"
echo "$passed passed, 0 failed, ${#skipped[@]} skipped"
