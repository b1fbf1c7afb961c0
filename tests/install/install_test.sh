#!/usr/bin/env bash
# Installs the built program into a temporary prefix, and builds the Debian
# package twice (the two must be the same bytes), and once more under umask
# 077 (it must be the same bytes again, every folder 0755), and unpacks it into a
# temporary root. In each tree: runs the binary through one short session,
# renders the manual page (which must give no warning) and looks for the
# copyright and the changelog. The built binary and the packaged one must be
# hardened, as read from each binary itself: PIE, BIND_NOW, GNU_RELRO, a
# stack that does not run code, the stack protector's __stack_chk_fail
# imported; the packaged one also
# without .comment. Lintian must find nothing
# to say about the package, pedantic and informational tags included. Every
# source of the build is compiled with _FORTIFY_SOURCE at level 2 or more, as
# its compile commands say (fortified.py tells why the binary cannot). The
# package depends on each library at a version, on libc6 at the newest glibc
# version whose symbols the program uses.
# Usage: install_test.sh [--emulator=WORD...] BUILD_DIR [EXPECTED]
# EXPECTED, a file, holds the session's output in place of the one written
# below (its canary gives a wrong one). The words of --emulator, one an
# option, are the command that runs a cross build's program (qemu-user's,
# with the target's libraries); the package must then be labelled with the
# target's architecture, which lintian checks against the program.
set -euo pipefail

emulator=()
while [[ ${1-} == --emulator=* ]]; do
  emulator+=("${1#--emulator=}")
  shift
done
build=$(realpath "$1")
expected_file=${2:+$(realpath -e "$2")}
# The CMake and CPack that configured the build, not whichever is first on PATH.
cmake_command=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
cpack_command=$(sed -n 's/^CMAKE_CPACK_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -x $cmake_command && -x $cpack_command ]] ||
  { echo "FAIL: $build/CMakeCache.txt names no CMake and CPack"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

session=$'2\n1\nHarbour\n1998\n6300\n0\n0\n'
expected=$'MENU\n1 - Manage CDs\n2 - Manage DVDs\n3 - Print all CDs and DVDs\n0 - Exit\nOption: '
expected+=$'SUBMENU\n1 - Add new DVD\n2 - Delete DVD\n3 - Update DVD\n4 - Add Actor to DVD\n5 - Remove Actor From DVD\n0 - Back\nOption: '
expected+=$'DVD Title: Year: Length (in seconds): Ok: DVD added.\n'
expected+=$'SUBMENU\n1 - Add new DVD\n2 - Delete DVD\n3 - Update DVD\n4 - Add Actor to DVD\n5 - Remove Actor From DVD\n0 - Back\nOption: '
expected+=$'MENU\n1 - Manage CDs\n2 - Manage DVDs\n3 - Print all CDs and DVDs\n0 - Exit\nOption: '
if [[ -z $expected_file ]]; then
  expected_file=$work/expected
  printf '%s' "$expected" >"$expected_file"
fi

fail() {
  echo "FAIL: $*"
  exit 1
}

check_tree() {  # PREFIX: the prefix that holds bin/ and share/
  local prefix=$1
  local binary=$prefix/bin/media-collection
  local page=$prefix/share/man/man1/media-collection.1.gz
  local docs=$prefix/share/doc/media-collection
  [[ -x $binary ]] || fail "no executable $binary"
  [[ -f $page ]] || fail "no manual page $page"
  [[ -f $docs/copyright ]] || fail "no $docs/copyright"
  [[ -f $docs/changelog.gz ]] || fail "no $docs/changelog.gz"

  local status=0
  printf '%s' "$session" | "${emulator[@]}" "$binary" >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq 0 ]] || fail "$binary exited with $status"
  [[ ! -s $work/err ]] || fail "$binary wrote to standard error: $(<"$work/err")"
  cmp -s "$expected_file" "$work/out" ||
    fail "$binary printed something else: $(<"$work/out")"

  local warnings
  warnings=$(zcat "$page" | groff -ww -man -Tutf8 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "groff warns on $page: $warnings"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns on $page: $warnings"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "DIAGNOSTICS" ||
    fail "man does not render $page"
  echo "ok: $binary, its manual page, copyright and changelog"
}

check_hardening() {  # BINARY
  local binary=$1
  readelf -hW "$binary" | grep -q "Type: *DYN (Position-Independent Executable" ||
    fail "$binary is not a position-independent executable"
  readelf -dW "$binary" | grep -Eq "\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags: .*NOW" ||
    fail "$binary is not linked with BIND_NOW"
  readelf -lW "$binary" | grep -q "GNU_RELRO" || fail "$binary has no GNU_RELRO"
  readelf -lW "$binary" | grep -Eq "GNU_STACK( +[^ ]+){5} +RW +" ||
    fail "$binary has an executable stack: $(readelf -lW "$binary" | grep GNU_STACK)"
  # The C library's checks that the compiler's calls name: the dynamic
  # symbols, which stripping keeps.
  local imported
  imported=$(readelf --dyn-syms -W "$binary" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}')
  grep -qx "__stack_chk_fail" <<<"$imported" ||
    fail "$binary imports no __stack_chk_fail: built without the stack protector"
  echo "ok: $binary is PIE, BIND_NOW, GNU_RELRO, NX, with the stack protector"
}

python3 "$(dirname "$0")/fortified.py" "$build" || fail "$build is not built with fortify"
echo "ok: every source of $build compiled with _FORTIFY_SOURCE"

check_hardening "$build/media-collection"
"$cmake_command" --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"

package() {  # FOLDER UMASK: builds the Debian package into FOLDER under UMASK
  (umask "$2" && cd "$work" &&
    "$cpack_command" -G DEB --config "$build/CPackConfig.cmake" -B "$1" >/dev/null)
}
package "$work/package" 022
deb=$(ls "$work"/package/*.deb)
# Built again a moment later, the package must be the same bytes: nothing in
# it may depend on when it was made.
sleep 1.1
package "$work/again" 022
cmp -s "$deb" "$work/again/$(basename "$deb")" ||
  fail "two package builds of the same tree differ"
echo "ok: $(basename "$deb") is the same bytes when built again"
# Built under a umask that keeps every new file and folder to its owner, it
# must still be the same bytes, every folder 0755 (the checks of what it
# installs and holds come first, as they tell more).
package "$work/private" 077
private=$work/private/$(basename "$deb")
folders=$(dpkg-deb -c "$private" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"')
[[ -z $folders ]] ||
  fail "folders not 0755 in the package built under umask 077:"$'\n'"$folders"
cmp -s <(dpkg-deb --fsys-tarfile "$deb") <(dpkg-deb --fsys-tarfile "$private") ||
  fail "the package built under umask 077 installs other files or modes"
cmp -s <(dpkg-deb --ctrl-tarfile "$deb") <(dpkg-deb --ctrl-tarfile "$private") ||
  fail "the package built under umask 077 has other control files"
cmp -s "$deb" "$private" ||
  fail "the package built under umask 077 is other bytes: $(ar tv "$private")"
echo "ok: $(basename "$deb") built under umask 077 is the same bytes, every folder 0755"
info=$(dpkg-deb --info "$deb")
for field in "Package: media-collection" "Version: " "Maintainer: " "Depends: " "Description: "; do
  grep -q "^ $field" <<<"$info" || fail "$deb has no '$field' field: $info"
done
# Every library the package depends on at a version, and the C library at
# the newest version of glibc whose symbols the program needs, as dpkg's
# symbols files give it: no weaker (unversioned), and no stronger (a cross
# package's own version) than the program asks.
depends=$(dpkg-deb -f "$deb" Depends)
unversioned=$(tr ',' '\n' <<<"$depends" | grep -vE '\(>= [^)]+\)' || true)
[[ -z $unversioned ]] || fail "$(basename "$deb") depends on unversioned: $unversioned ($depends)"
newest_glibc=$(readelf -VW "$build/media-collection" | grep -oE 'Name: GLIBC_[0-9.]+' |
  sed 's/Name: GLIBC_//' | sort -V | tail -1)
grep -qE "(^|, )libc6 \(>= $newest_glibc\)(,|$)" <<<"$depends" ||
  fail "$(basename "$deb") depends on libc6 not at $newest_glibc, the newest glibc whose symbols it uses: $depends"
echo "ok: $(basename "$deb") depends on versioned libraries, libc6 at $newest_glibc: $depends"
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root/usr"
check_hardening "$work/root/usr/bin/media-collection"
! readelf -SW "$work/root/usr/bin/media-collection" | grep -q "\.comment" ||
  fail "the packaged binary keeps a .comment section"

# lintian warns on standard error when it runs as root (as CI does); that one
# line is not about the package. Every tag goes to standard output. Fortify
# was read from the compile commands above; lintian reads it from the
# binary's __*_chk imports, which a build whose fortified calls all have
# sizes known when compiling has none of (only the wait in pselect, where
# there is no ppoll, calls one), so its tag for that says nothing here.
status=0
lintian -I --pedantic --suppress-tags hardening-no-fortify-functions "$deb" \
  >"$work/tags" 2>"$work/lintian-err" || status=$?
grep -v "^running with root privileges is not recommended!$" "$work/lintian-err" >&2 || true
[[ $status -eq 0 && ! -s $work/tags ]] ||
  fail "lintian (status $status) on $(basename "$deb"):"$'\n'"$(<"$work/tags")"
echo "ok: $(basename "$deb"), lintian -I --pedantic says nothing"
