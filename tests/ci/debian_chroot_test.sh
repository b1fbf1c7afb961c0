#!/usr/bin/env bash
# The next Debian release's run (.ci/debian_chroot) where it cannot be made:
# given a mirror that cannot be reached, it must say so in one line and exit
# 77, not run, having made nothing; asked to test a system never prepared,
# the same. Neither needs root or the network.
# Usage: debian_chroot_test.sh SCRIPT WORK (the canary gives a wrong SCRIPT)
set -euo pipefail

script=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

fail() {
  echo "FAIL: $*"
  exit 1
}

# STEP WANTED: the script's step must end with status 77 and one line that
# matches WANTED, and leave no system behind.
not_run() {
  local step=$1 wanted=$2 status=0 said
  said=$(MEDIA_DEBIAN_MIRROR=http://127.0.0.1:9/debian MEDIA_CHROOT_FOLDER=$work/system \
    bash "$script" trixie "$step" 2>&1 </dev/null) || status=$?
  ((status == 77)) || fail "$step: exit status $status, expected 77 (not run): $said"
  [[ $(grep -c . <<<"$said") == 1 && $said =~ $wanted ]] ||
    fail "$step: said $said, expected one line like '$wanted'"
  [[ ! -e $work/system/root ]] || fail "$step: left $work/system/root"
  echo "ok: $step: $said"
}

not_run prepare "^debian trixie: not run: the mirror http://127.0.0.1:9/debian cannot be reached"
not_run test "^debian trixie: not run: no prepared system"
rm -rf "$work"
