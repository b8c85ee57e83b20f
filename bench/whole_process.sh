#!/bin/bash
# Whole-process speed of the headless runner against another build of it:
# runs the same command line on both, in turn, pinned to one core, and prints
# farm-bench's figures with the ratios pair by pair (A = this tree's build).
#
#   bash bench/whole_process.sh BASELINE_BINARY [RUNS] [-- RUNNER ARGS]
#
# BASELINE_BINARY is carpark_headless of the build to compare with (another
# worktree built with the default preset). Default arguments: an autopilot
# drive of career mission 2 (build index 3) with a throw-away store, then the
# start-up alone (0.02 s of play). Set CPU to pin to another core.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
ours="$here/build/default/carpark_headless"
base=${1:?usage: whole_process.sh BASELINE_BINARY [RUNS] [-- ARGS]}
shift
runs=20
if [[ $# -gt 0 && $1 != -- ]]; then runs=$1; shift; fi
[[ $# -gt 0 && $1 == -- ]] && shift
cpu=${CPU:-5}
[[ -x $ours ]] || { echo "build this tree first: $ours is missing" >&2; exit 2; }
[[ -x $base ]] || { echo "no baseline binary at $base" >&2; exit 2; }

compare() {
    echo "== $*"
    farm-bench -n "$runs" --pin "$cpu" --timeout 600 --vs "$base $*" -- "$ours" "$@" |
        grep -E '^(farm-bench|A |B |A/B )'
}
if [[ $# -gt 0 ]]; then
    compare "$@"
else
    compare --fresh --level 3 --autopilot
    compare --fresh --time 0.02
fi
