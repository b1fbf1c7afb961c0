#!/usr/bin/env bash
# Builds the program as distributions build it, each build configured afresh
# in a folder of its own below WORK, with the compiler and generator of the
# build under test, and reads the hardening from each binary itself:
# - None, with Debian's flags as dpkg-buildflags gives them (CPPFLAGS
#   joined to CXXFLAGS, as debhelper does): PIE, BIND_NOW, GNU_RELRO, a
#   stack that does not run code, the stack protector and fortified calls;
# - the same with _FORTIFY_SOURCE=3: the level stays 3, never lowered;
# - Release linked with -static: a static PIE, with the same checks;
# - RelWithDebInfo twice, in folders whose paths differ in length: the two
#   programs must be the same bytes.
# Usage: packager_test.sh SOURCE WORK CMAKE CXX GENERATOR [CMAKE_ARG...]
# The CMAKE_ARGs go to every configure (the canary's -DMEDIA_HARDEN=OFF).
set -euo pipefail

source=$(realpath "$1")
work=$2
cmake_command=$3
compiler=$4
generator=$5
shift 5
extra=("$@")
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

fail() {
  echo "FAIL: $*"
  exit 1
}

build() {  # FOLDER CXXFLAGS LDFLAGS CMAKE_ARG...: configures and builds the program
  local folder=$1 cxxflags=$2 ldflags=$3
  shift 3
  CXXFLAGS=$cxxflags LDFLAGS=$ldflags "$cmake_command" -S "$source" -B "$folder" \
    -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" -DMEDIA_BUILD_TESTS=OFF \
    -DMEDIA_WERROR=OFF "$@" "${extra[@]}" >"$folder.log" 2>&1 ||
    fail "configuring $folder: $(tail -20 "$folder.log")"
  "$cmake_command" --build "$folder" --target media-collection >>"$folder.log" 2>&1 ||
    fail "building $folder: $(tail -20 "$folder.log")"
}

check_elf() {  # BINARY: what every hardened binary shows, static or not
  local binary=$1
  readelf -hW "$binary" | grep "Type: *DYN (Position-Independent Executable" >/dev/null ||
    fail "$binary is not a position-independent executable"
  readelf -dW "$binary" | grep -E "\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags: .*NOW" >/dev/null ||
    fail "$binary is not linked with BIND_NOW"
  readelf -lW "$binary" | grep "GNU_RELRO" >/dev/null || fail "$binary has no GNU_RELRO"
  readelf -lW "$binary" | grep -E "GNU_STACK( +[^ ]+){5} +RW +" >/dev/null ||
    fail "$binary has an executable stack: $(readelf -lW "$binary" | grep GNU_STACK)"
}

# The stack protector's check among the functions that the compiler's calls
# name, read from SYMBOLS (one name a line), and fortify on every source of
# the binary's build folder, as its compile commands say (fortified.py tells
# why the binary cannot).
check_protected() {  # BINARY SYMBOLS
  grep -qx "__stack_chk_fail" <<<"$2" ||
    fail "$1 calls no __stack_chk_fail: built without the stack protector"
  python3 "$source/tests/install/fortified.py" "$(dirname "$1")" ||
    fail "$1 is not built with fortify"
}

read -r -a debian_cxxflags <<<"$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
debian_ldflags=$(dpkg-buildflags --get LDFLAGS)

build "$work/none" "${debian_cxxflags[*]}" "$debian_ldflags" -DCMAKE_BUILD_TYPE=None
binary=$work/none/media-collection
check_elf "$binary"
check_protected "$binary" \
  "$(readelf --dyn-syms -W "$binary" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}')"
echo "ok: None with Debian's flags: PIE, BIND_NOW, GNU_RELRO, NX, stack protector, fortified calls"

fortify3=("${debian_cxxflags[@]/-D_FORTIFY_SOURCE=*/}" -D_FORTIFY_SOURCE=3)
# The level that the program's sources are compiled at: configured only.
folder=$work/fortify3
CXXFLAGS="${fortify3[*]}" LDFLAGS=$debian_ldflags "$cmake_command" -S "$source" \
  -B "$folder" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" -DMEDIA_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=None "${extra[@]}" >"$folder.log" 2>&1 ||
  fail "configuring $folder: $(tail -20 "$folder.log")"
levels=$(grep -o -- "-D_FORTIFY_SOURCE=[0-9]" "$folder/compile_commands.json" | sort -u)
[[ $levels == "-D_FORTIFY_SOURCE=3" ]] ||
  fail "given _FORTIFY_SOURCE=3, the sources are compiled with: $levels"
echo "ok: _FORTIFY_SOURCE=3 given is kept"

build "$work/static" "" "-static" -DCMAKE_BUILD_TYPE=Release
binary=$work/static/media-collection
check_elf "$binary"
! readelf -dW "$binary" | grep "(NEEDED)" >/dev/null ||
  fail "$binary linked with -static needs shared libraries"
check_protected "$binary" "$(readelf -sW "$binary" | awk '$7 != "UND" {print $8}')"
echo "ok: -static is a static PIE, BIND_NOW, GNU_RELRO, NX, stack protector, fortified calls"

build "$work/r" "" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
build "$work/reproduced-in-a-folder-with-a-longer-path" "" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmp "$work/r/media-collection" "$work/reproduced-in-a-folder-with-a-longer-path/media-collection" ||
  fail "RelWithDebInfo builds in two folders differ"
echo "ok: RelWithDebInfo builds in two folders are the same bytes"
rm -rf "$work"
