#!/usr/bin/env bash
# Runs build/bench/screen_bench on a real X server as a projector shows the program: Xvfb at
# 1920 x 1080 with openbox, on a display of its own, stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/bench/screen_bench}
# Xvfb picks a free display itself and writes its number once it accepts clients.
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"${number}" &
xvfb=$!
wm=
trap 'kill ${wm} ${xvfb} 2>/dev/null || true; rm -f "${number}"' EXIT
for _ in $(seq 100); do [ -s "${number}" ] && break; sleep 0.05; done
display=$(head -n1 "${number}")
[ -n "${display}" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":${display}" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
openbox --sm-disable 2>/dev/null &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
"${bench}" --benchmark_counters_tabular=true
