#!/usr/bin/env bash
# The windowed game's speed: the whole process's time from its start to the first frame drawn
# with the menu up (the median of 5 runs), and the frame rate with its 99th-percentile frame
# time in level 1 while the autopilot drives, at 1280 x 720, paced by vsync and unpaced.
# bench/window_play.sh [BINARY]; with no display it runs itself under Xvfb.
set -euo pipefail
binary=$(realpath "${1:-build/offroad-bus}")
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$binary"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# A first run fills the shader cache, as a player's first start does once.
"$binary" --data-dir "$work/warm" play --until-menu >/dev/null
times=()
for run in 1 2 3 4 5; do
  rm -rf "$work/data"
  start=$(date +%s%N)
  inner=$("$binary" --data-dir "$work/data" play --until-menu --stats | head -2 | tr '\n' ';')
  end=$(date +%s%N)
  times+=($(((end - start) / 1000000)))
  echo "start-up run $run: $(((end - start) / 1000000)) ms for the process; $inner"
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
echo "start-up to the first menu frame, median of 5: $(echo "$sorted" | awk '{print $3}') ms"

for pacing in "" "--no-vsync"; do
  rm -rf "$work/data"
  echo "level 1, autopilot, ${pacing:-vsync}: $("$binary" --data-dir "$work/data" play \
    --drive-level 1 --stats $pacing | tail -1)"
done
