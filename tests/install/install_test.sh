#!/usr/bin/env bash
# Installs the built program into a temporary prefix, and builds the Debian
# package and unpacks it into a temporary root; runs each installed binary
# through one short session and renders each installed manual page, which must
# give no warning.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

session=$'2\n1\nHarbour\n1998\n6300\n0\n0\n'
expected=$'MENU\n1 - Manage CDs\n2 - Manage DVDs\n3 - Print all CDs and DVDs\n0 - Exit\nOption: '
expected+=$'SUBMENU\n1 - Add new DVD\n2 - Delete DVD\n3 - Update DVD\n4 - Add Actor to DVD\n5 - Remove Actor From DVD\n0 - Back\nOption: '
expected+=$'DVD Title: Year: Length (in seconds): Ok: DVD added.\n'
expected+=$'SUBMENU\n1 - Add new DVD\n2 - Delete DVD\n3 - Update DVD\n4 - Add Actor to DVD\n5 - Remove Actor From DVD\n0 - Back\nOption: '
expected+=$'MENU\n1 - Manage CDs\n2 - Manage DVDs\n3 - Print all CDs and DVDs\n0 - Exit\nOption: '

check_tree() {  # ROOT_PREFIX: the prefix that holds bin/ and share/man/
  local prefix=$1
  local binary=$prefix/bin/media-collection
  local page=$prefix/share/man/man1/media-collection.1
  [[ -x $binary ]] || { echo "FAIL: no executable $binary"; return 1; }
  [[ -f $page ]] || { echo "FAIL: no manual page $page"; return 1; }
  local actual status=0
  actual=$(printf '%s' "$session" | "$binary"; printf x) || status=$?
  actual=${actual%x}
  [[ $status -eq 0 ]] || { echo "FAIL: $binary exited with $status"; return 1; }
  [[ $actual == "$expected" ]] || { echo "FAIL: $binary printed something else:"; printf '%s' "$actual"; return 1; }
  local warnings
  warnings=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || { echo "FAIL: groff warns on $page:"; echo "$warnings"; return 1; }
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || { echo "FAIL: man warns on $page:"; echo "$warnings"; return 1; }
  fi
  echo "ok: $binary and its manual page"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
info=$(dpkg-deb --info "$deb")
for field in "Package: media-collection" "Version: " "Maintainer: " "Depends: " "Description: "; do
  grep -q "^ $field" <<<"$info" || { echo "FAIL: $deb has no '$field' field"; echo "$info"; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root/usr"
echo "ok: $(basename "$deb")"
