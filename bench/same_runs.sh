#!/bin/bash
# Checks that a change kept the simulation bit for bit: plays the same
# headless runs with this tree's build and with another build (a worktree of
# the commit before the change), printing every body's and the camera's pose
# every 10 frames, and compares the outputs line for line.
#
#   bash bench/same_runs.sh OTHER_BINARY [JOBS]
#
# Exit 0 when every run printed the same; else the first differing lines.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
ours="$here/build/default/carpark_headless"
other=${1:?usage: same_runs.sh OTHER_BINARY [JOBS]}
jobs=${2:-4}
[[ -x $ours && -x $other ]] || { echo "missing binary: $ours or $other" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
runs=()
# Career missions of every chapter (traffic, taxi, race, gates, mirror,
# transporter), obstacle and fifth-wheel missions, a crash and rewind, the
# boot and menu scenes and the whole career.
for level in 2 3 6 9 12 14 16 20 21 23 24 25 26 27 28 30 31 54 58 62 66 70 77 105 110 116; do
    runs+=("--fresh --level $level --autopilot --watch --trace-poses 10")
done
runs+=("--fresh --level 5 --autopilot --crash-at 6 --watch --trace-poses 10"
       "--fresh --time 8 --watch --trace-poses 10"
       "--fresh --scene 123 --time 8 --trace-poses 10"
       "--fresh --career")
i=0
for args in "${runs[@]}"; do
    echo "$i $args"
    i=$((i + 1))
done >"$out/list"
run() {  # index, args...
    local n=$1; shift
    "$ours" "$@" >"$out/$n.a" 2>&1
    "$other" "$@" >"$out/$n.b" 2>&1
}
export -f run
export ours other out
xargs -P "$jobs" -L 1 bash -c 'run "$@"' _ <"$out/list"
status=0
while read -r n args; do
    if ! cmp -s "$out/$n.a" "$out/$n.b"; then
        echo "DIFFERENT: $args"
        diff "$out/$n.a" "$out/$n.b" | head -6
        status=1
    fi
done <"$out/list"
[[ $status == 0 ]] && echo "same: ${#runs[@]} runs, $(cat "$out"/*.a | wc -l) lines each side"
exit $status
