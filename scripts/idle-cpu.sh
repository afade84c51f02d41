#!/bin/sh
# Measures how much of a core the program uses while it sits idle: starts it on an X display with a
# generated drawing of 10 pages, waits until it has settled, then reads its CPU time from
# /proc/<pid>/stat over 10 seconds in which nothing is touched, and prints the percentage of one
# core. Needs a build of veldraw and of the document writer (make_drawing, built here).
#
#   scripts/idle-cpu.sh [build folder] [display]
#
# The build folder defaults to build/release when it holds a program, else build/dev. The display
# defaults to $DISPLAY; when no X server answers there, Xvfb (and openbox when installed) is
# started on display :97 for the run and stopped afterwards.
set -eu
cd "$(dirname "$0")/.."
build=${1:-}
if [ -z "$build" ]; then
  if [ -x build/release/veldraw ]; then build=build/release; else build=build/dev; fi
fi
display=${2:-${DISPLAY:-:97}}
settle=${SETTLE_SECONDS:-6}
span=${MEASURE_SECONDS:-10}
pages=${PAGES:-10}

preset=$(basename "$build")
cmake --build --preset "$preset" --target veldraw make_drawing >/dev/null

work=$(mktemp -d)
pids=""
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

if ! DISPLAY=$display xdpyinfo >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
  pids="$! $pids"
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if command -v openbox >/dev/null 2>&1; then
    DISPLAY=$display openbox >/dev/null 2>&1 &
    pids="$! $pids"
    sleep 1
  fi
fi

mkdir -p "$work/config" "$work/data"
export VELLORA_HOME="$work/program" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
QT_QPA_PLATFORM=offscreen "$build/make_drawing" "$work/pages.vrd" "$pages" 2>/dev/null
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/veldraw" "$work/pages.vrd" >"$work/out.txt" 2>&1 &
app=$!
pids="$app $pids"
sleep "$settle"
if ! kill -0 "$app" 2>/dev/null; then
  echo "the program ended before the measurement:" >&2
  cat "$work/out.txt" >&2
  exit 1
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$span"
t1=$(ticks)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$span" -v p="$pages" -v bin="$build/veldraw" \
  'BEGIN { printf "%s idle with a %d-page drawing: %.2f %% of a core over %d s\n", bin, p, 100.0 * (b - a) / hz / s, s }'
