#!/usr/bin/env bash
# Configures the program where date, gzip and dpkg's tools are missing, as
# on a system that is not Debian's: the search path is a folder of links to
# every program on PATH but those, and the system's own folders are hidden
# from CMake's searches. Without gzip the configure must stop, naming it;
# with gzip it must succeed (no date is run) and make the package a TGZ,
# saying why.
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

missing() {  # NAME: whether NAME is one of the programs taken away
  local name=$1 keep
  for keep in "${kept[@]}"; do
    [[ $name == "$keep" ]] && return 1
  done
  [[ $name == date || $name == gzip || $name == dpkg || $name == dpkg-* ]]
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
rm -rf "$work"
