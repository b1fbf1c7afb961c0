#!/usr/bin/env bash
# Runs each benchmark of collection_bench in a process of its own, so that no
# benchmark inherits the heap that another one left, and prints the median of
# five repetitions of each. Answers pasted at a terminal are timed by
# bench/paste_bench.py, beside it.
# Usage: bench/run_each.sh BUILD_DIR [FILTER]   (FILTER: a regular expression)
set -euo pipefail
bench=$1/bench/collection_bench
filter=${2:-.}
"$bench" --benchmark_list_tests --benchmark_filter="$filter" | while read -r name; do
  "$bench" --benchmark_filter="^${name}\$" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep "_median "
done
