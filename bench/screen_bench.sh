#!/usr/bin/env bash
# Runs build/bench/screen_bench on a real X server as a projector shows the program: Xvfb at
# 1920 x 1080 with openbox, on a display of its own, stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/bench/screen_bench}
display=90
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
Xvfb ":${display}" -screen 0 1920x1080x24 -nolisten tcp &
xvfb=$!
wm=
trap 'kill ${wm} ${xvfb} 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display}" ] && break; sleep 0.05; done
export DISPLAY=":${display}" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
openbox --sm-disable 2>/dev/null &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
"${bench}" --benchmark_counters_tabular=true
