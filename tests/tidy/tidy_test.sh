#!/usr/bin/env bash
# Runs clang-tidy, as .clang-tidy configures it, over each product source
# given, several at a time. Fails if any run reports a finding (they are all
# errors there); its "N warnings generated" lines are not findings. Options
# given before the sources (--extra-arg=...) go to every run.
#   tidy_test.sh CLANG_TIDY BUILD_DIR [OPTION...] SOURCE...
set -euo pipefail
tidy=$1
build=$2
shift 2
options=()
while (($#)) && [[ $1 == --* ]]; do
  options+=("$1")
  shift
done
# A g++ build's commands hold warning options that clang does not know; they
# are g++'s concern, not a finding.
printf '%s\0' "$@" | xargs -0 -P "$(nproc)" -n 1 "$tidy" -p "$build" --quiet \
  --extra-arg=-Wno-unknown-warning-option "${options[@]}"
