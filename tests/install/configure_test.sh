#!/usr/bin/env bash
# Configures the program where date, gzip and dpkg's tools are missing, as
# on a system that is not Debian's: the search path is a folder of links to
# every program on PATH but those, and the system's own folders are hidden
# from CMake's searches. Without gzip the configure must stop, naming it;
# with gzip it must succeed (no date is run) and make the package a TGZ,
# saying why. Then as a packager configures:
# - with -DBUILD_TESTING=OFF and GoogleTest hidden, where every test must
#   otherwise run, it must succeed and make the program, its manual page
#   and its package alone (and without BUILD_TESTING=OFF fail, naming
#   GoogleTest);
# - a Windows build without wine and an arm64 one without qemu (where their
#   compilers are installed): ctest must exit 0 with one test, not run,
#   that names the missing tool.
# Usage: configure_test.sh SOURCE WORK CMAKE GENERATOR [--keep=NAME...]
# A --keep=NAME leaves NAME among the links (the canary keeps gzip).
set -euo pipefail

source=$(realpath "$1")
work=$2
cmake_command=$3
generator=$4
shift 4
kept=()
for argument in "$@"; do
  kept+=("${argument#--keep=}")
done
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

fail() {
  echo "FAIL: $*"
  exit 1
}

# The programs taken away, as patterns.
taken=(date gzip dpkg 'dpkg-*')
missing() {  # NAME: whether NAME is one of the programs taken away
  local name=$1 keep pattern
  for keep in "${kept[@]}"; do
    [[ $name == "$keep" ]] && return 1
  done
  for pattern in "${taken[@]}"; do
    # shellcheck disable=SC2053
    [[ $name == $pattern ]] && return 0
  done
  return 1
}

# Links every program on PATH but the missing ones into FOLDER.
link_programs() {  # FOLDER
  local folder=$1 directory program
  mkdir -p "$folder"
  IFS=: read -r -a directories <<<"$PATH"
  for directory in "${directories[@]}"; do
    for program in "$directory"/*; do
      [[ -x $program && ! -d $program ]] || continue
      missing "${program##*/}" && continue
      [[ -e $folder/${program##*/} ]] || ln -s "$program" "$folder/"
    done
  done
}

hidden="/usr/bin;/bin;/usr/sbin;/sbin;/usr/local/bin;/usr/local/sbin"
configure() {  # FOLDER: configures into FOLDER with only its bin/ on PATH
  local folder=$1
  PATH=$folder/bin "$cmake_command" -S "$source" -B "$folder/build" -G "$generator" \
    -DMEDIA_BUILD_TESTS=OFF "-DCMAKE_IGNORE_PATH=$hidden" >"$folder/log" 2>&1
}

link_programs "$work/without-gzip/bin"
! configure "$work/without-gzip" ||
  fail "the configure without gzip did not stop: $(tail -5 "$work/without-gzip/log")"
grep -q "gzip not found" "$work/without-gzip/log" ||
  fail "the configure without gzip stopped without naming it: $(cat "$work/without-gzip/log")"
echo "ok: without gzip the configure stops, naming it"

kept+=(gzip)
mkdir -p "$work/with-gzip"
mv "$work/without-gzip/bin" "$work/with-gzip/bin"
ln -sf "$(command -v gzip)" "$work/with-gzip/bin/"
configure "$work/with-gzip" ||
  fail "the configure without date and dpkg failed: $(tail -20 "$work/with-gzip/log")"
grep -q "^-- Package: TGZ, not DEB: dpkg-architecture or dpkg-shlibdeps not found" \
  "$work/with-gzip/log" ||
  fail "without dpkg's tools the package is not said to be a TGZ: $(cat "$work/with-gzip/log")"
grep -q '^set(CPACK_GENERATOR "TGZ")$' "$work/with-gzip/build/CPackConfig.cmake" ||
  fail "without dpkg's tools the package is not a TGZ"
echo "ok: without date and dpkg's tools the configure succeeds, the package a TGZ"

# A packager's build without tests: GoogleTest hidden from every search.
without_gtest=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "-DMEDIA_GTEST_SOURCE_DIR=$work/no-googletest"
  -DMEDIA_REQUIRE_ALL_TESTS=ON)
folder=$work/build-testing-off
"$cmake_command" -S "$source" -B "$folder" -G "$generator" "${without_gtest[@]}" \
  -DBUILD_TESTING=OFF >"$work/build-testing-off.log" 2>&1 ||
  fail "-DBUILD_TESTING=OFF without GoogleTest did not configure: $(tail -20 "$work/build-testing-off.log")"
# The build's targets: Ninja lists them all by its own tool, make's help
# does.
if [[ $generator == Ninja* ]]; then
  targets=$("$cmake_command" --build "$folder" -- -t targets all)
else
  targets=$("$cmake_command" --build "$folder" --target help)
fi
for target in media-collection media_docs package; do
  grep -qE "(^|[ /])$target(:|$| )" <<<"$targets" ||
    fail "-DBUILD_TESTING=OFF has no target $target: $targets"
done
! grep -qE "unit_tests|wrong_program|gtest" <<<"$targets" ||
  fail "-DBUILD_TESTING=OFF still builds tests: $(grep -E "unit_tests|wrong_program|gtest" <<<"$targets")"
"$cmake_command" -S "$source" -B "$work/build-testing-on" -G "$generator" "${without_gtest[@]}" \
  >"$work/build-testing-on.log" 2>&1 &&
  fail "without GoogleTest the tests configured: it is not hidden"
grep -q "GoogleTest" "$work/build-testing-on.log" ||
  fail "without GoogleTest the configure failed without naming it: $(tail -20 "$work/build-testing-on.log")"
echo "ok: -DBUILD_TESTING=OFF configures the program, its manual page and its package without GoogleTest"

# Cross builds whose tests have no emulator to run under.
not_run_here() {  # NAME FOLDER TOOLCHAIN COMPILER TOOL...: the TOOLs taken away
  local name=$1 folder=$work/$2 toolchain=$3 compiler=$4
  shift 4
  if ! command -v "$compiler" >/dev/null; then
    echo "skipped: $name: no $compiler"
    skipped=1
    return
  fi
  taken=("$@")
  kept=()
  link_programs "$folder/bin"
  PATH=$folder/bin "$cmake_command" -S "$source" -B "$folder/build" -G "$generator" \
    "-DCMAKE_TOOLCHAIN_FILE=$source/cmake/$toolchain" -DMEDIA_REQUIRE_ALL_TESTS=OFF \
    "-DCMAKE_IGNORE_PATH=$hidden" >"$folder/log" 2>&1 ||
    fail "$name did not configure: $(tail -20 "$folder/log")"
  local status=0
  (cd "$folder/build" && PATH=$folder/bin ctest --no-tests=error) >"$folder/ctest.log" 2>&1 || status=$?
  ((status == 0)) || fail "$name: ctest exited $status: $(cat "$folder/ctest.log")"
  grep -qE "not run here: .*($(IFS='|'; echo "${*//\*/}")).*\(Skipped\)" "$folder/ctest.log" ||
    fail "$name: ctest did not say which tool is missing: $(cat "$folder/ctest.log")"
  echo "ok: $name: ctest exits 0: $(grep -o 'tests, not run here: .*' "$folder/ctest.log" | head -1)"
}
skipped=0
not_run_here "a Windows build without wine" windows-without-wine mingw-w64-x86_64.cmake \
  x86_64-w64-mingw32-g++-posix 'wine*'
not_run_here "an arm64 build without qemu" arm64-without-qemu linux-aarch64.cmake \
  aarch64-linux-gnu-g++ 'qemu-*'
rm -rf "$work"
((skipped == 0)) || exit 77
