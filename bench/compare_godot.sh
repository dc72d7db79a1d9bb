#!/usr/bin/env bash
# Per-frame cost of 10,000 empty per-frame callbacks: Debian's godot3-server (nodes whose
# script has an empty _process) beside this runtime (bench_dispatch, runtimeFrame/10000).
# The two take turns, N pairs; prints each side's median and the ratio pair by pair. Build tree:
# $OFFROAD_BUILD_DIR, default build/ (as scripts/build).
#   bench/compare_godot.sh [--runs N] [--no-build] [--cpu LIST]
#     --runs N     pairs of runs, a Godot run and a bench_dispatch run each (default 5)
#     --no-build   use the bench_dispatch already built in the build tree
#     --cpu LIST   run both sides on these CPUs only (taskset's list, e.g. 3 or 2,3), so that
#                  neither side moves to a core the other did not see
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${OFFROAD_BUILD_DIR:-$root/build}
count=10000
runs=5
build_first=1
cpus=""

while [ $# -gt 0 ]; do
    case $1 in
        --runs)
            [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "compare_godot.sh: --runs needs a positive whole number, got '${2:-}'" >&2; exit 2; }
            runs=$2
            shift 2
            ;;
        --no-build)
            build_first=0
            shift
            ;;
        --cpu)
            [[ ${2:-} =~ ^[0-9]+([,-][0-9]+)*$ ]] || { echo "compare_godot.sh: --cpu needs a CPU list such as 3 or 2,3, got '${2:-}'" >&2; exit 2; }
            cpus=$2
            shift 2
            ;;
        *)
            echo "compare_godot.sh: unknown option '$1' (usage: compare_godot.sh [--runs N] [--no-build] [--cpu LIST])" >&2
            exit 2
            ;;
    esac
done

# Only this benchmark needs the engine to compare with, so it installs it, not scripts/setup.
if ! command -v godot3-server >/dev/null; then
    echo "compare_godot.sh: installing godot3-server"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends godot3-server
fi
godot=$(command -v godot3-server)

if [ "$build_first" = 1 ]; then
    echo "compare_godot.sh: building bench_dispatch in $build" >&2
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    if ! cmake --build "$build" -j "$(nproc)" --target bench_dispatch >"$build/compare_godot_build.log" 2>&1; then
        echo "compare_godot.sh: building bench_dispatch failed (benchmarks need OFFROAD_BENCH=ON and" \
            "OFFROAD_SANITIZE=OFF); see $build/compare_godot_build.log" >&2
        exit 1
    fi
elif [ ! -x "$build/bench_dispatch" ]; then
    echo "compare_godot.sh: --no-build, but $build/bench_dispatch does not exist" >&2
    exit 1
fi

# Both sides start through the same prefix: nothing, or the same CPU list.
pin=()
if [ -n "$cpus" ]; then
    taskset -c "$cpus" true 2>/dev/null || { echo "compare_godot.sh: --cpu $cpus: taskset cannot run on those CPUs" >&2; exit 2; }
    pin=(taskset -c "$cpus")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/bench/godot" "$work/project"
mkdir -p "$work/home" "$work/data" "$work/config" "$work/cache"

# Godot writes its user data and settings under these; keep them out of the real home.
run_godot() {
    "${pin[@]}" env HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
        XDG_CACHE_HOME="$work/cache" LANG=en_US.UTF-8 \
        "$godot" --path "$work/project" --nodes="$count" --frames=600 --warmup=60
}

# The two sides take turns, a Godot run then a bench_dispatch run, so that both see the
# machine in the same state; each pair gives a ratio. Each Godot run prints one
# "godot-result key=value ..." line; each bench_dispatch run one JSON report.
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p"; }
# The benchmark's real time of runtimeFrame/N in a JSON report (a "name" line comes first).
frame_ns() {
    awk -v name="\"runtimeFrame/$2\"," '
        $1 == "\"name\":" { current = $2 }
        $1 == "\"real_time\":" && current == name { sub(/,$/, "", $2); print $2 }' "$1"
}
: >"$work/godot.txt"
: >"$work/ours.txt"
for ((i = 1; i <= runs; i++)); do
    echo "compare_godot.sh: pair $i of $runs: godot3-server, then bench_dispatch" >&2
    if ! run_godot >"$work/godot_run.txt" 2>&1; then
        echo "compare_godot.sh: godot3-server failed:" >&2
        cat "$work/godot_run.txt" >&2
        exit 1
    fi
    grep '^godot-result ' "$work/godot_run.txt" >>"$work/godot.txt" || {
        echo "compare_godot.sh: godot3-server printed no result:" >&2
        cat "$work/godot_run.txt" >&2
        exit 1
    }
    "${pin[@]}" "$build/bench_dispatch" --benchmark_filter="^runtimeFrame/(0|$count)\$" \
        --benchmark_time_unit=ns --benchmark_format=json >"$work/bench.json" 2>"$work/bench.err" || {
        echo "compare_godot.sh: bench_dispatch failed:" >&2
        cat "$work/bench.err" >&2
        exit 1
    }
    frame=$(frame_ns "$work/bench.json" "$count")
    empty=$(frame_ns "$work/bench.json" 0)
    if [ -z "$frame" ] || [ -z "$empty" ]; then
        echo "compare_godot.sh: bench_dispatch printed no runtimeFrame times:" >&2
        cat "$work/bench.json" "$work/bench.err" >&2
        exit 1
    fi
    godot_per=$(tail -n 1 "$work/godot.txt" | field ns_per_node)
    echo "$frame $empty $godot_per" >>"$work/ours.txt"
done

# The pair with the median Godot frame time names both sides' figures.
median_run=$(awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^frame_us=/) { split($i, kv, "="); print kv[2], NR } }' \
    "$work/godot.txt" | sort -g | awk -v n="$runs" 'NR == int((n + 1) / 2) { print $2 }')
godot_line=$(sed -n "${median_run}p" "$work/godot.txt")
godot_frame_us=$(field frame_us <<<"$godot_line")
godot_empty_us=$(field empty_frame_us <<<"$godot_line")
godot_ns=$(field ns_per_node <<<"$godot_line")
# Our median frame over the runs, and the ratio of each pair.
ours_frame_ns=$(awk '{ print $1 }' "$work/ours.txt" | sort -g | awk -v n="$runs" 'NR == int((n + 1) / 2)')
ours_empty_ns=$(awk '{ print $2 }' "$work/ours.txt" | sort -g | awk -v n="$runs" 'NR == int((n + 1) / 2)')
ratios=$(awk -v n="$count" '{ printf "%.1f\n", $3 / ($1 / n) }' "$work/ours.txt")

awk -v n="$count" -v runs="$runs" -v frame="$godot_frame_us" -v empty="$godot_empty_us" \
    -v per="$godot_ns" 'BEGIN {
    printf "godot3-server:  %d nodes, %.2f ns per node per frame (frame %.1f us, empty frame %.2f us; median of %d runs)\n",
        n, per, frame, empty, runs }'
awk -v n="$count" -v runs="$runs" -v frame="$ours_frame_ns" -v empty="$ours_empty_ns" 'BEGIN {
    per = frame / n
    printf "offroad runtime: %d behaviours, %.2f ns per behaviour per frame (frame %.1f us, empty frame %.2f us; median of %d runs)\n",
        n, per, frame / 1000, empty / 1000, runs }'
sort -g <<<"$ratios" | awk -v runs="$runs" '{ r[NR] = $1 } END {
    printf "godot3-server takes %.1fx as long per callback (pair by pair: min %.1fx, median %.1fx, max %.1fx over %d pairs)\n",
        r[int((runs + 1) / 2)], r[1], r[int((runs + 1) / 2)], r[runs], runs }'
