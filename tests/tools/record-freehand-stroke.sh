#!/bin/sh
# Records a freehand stroke from a real pointer: starts Xvfb, opens a drawing window with the
# freehand tool (freehand_recorder), drags the pointer along a looping line with xdotool (button
# down, a move every few pixels, button up), writes the points the tool received to the file given
# (default tests/data/freehand/stroke1.txt), and takes screenshots of the stroke while it is drawn
# and of the path it became (/tmp/freehand-stroke-drawing.png, /tmp/freehand-stroke.png). Needs
# xvfb, xdotool and imagemagick; run from the source tree after a dev build.
set -eu
out=${1:-tests/data/freehand/stroke1.txt}
shot=${2:-/tmp/freehand-stroke.png}
cmake --build --preset dev --target freehand_recorder >/dev/null
Xvfb :97 -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
tmp=$(mktemp)
DISPLAY=:97 QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 build/dev/tests/freehand_recorder "$tmp.points" >"$tmp" 2>/dev/null &
harness=$!
for _ in $(seq 50); do grep -q '^window' "$tmp" && break; sleep 0.1; done
set -- $(grep '^window' "$tmp")
ox=$2 oy=$3
# A wavy stroke from left to right that loops twice, a pointer position every few pixels.
moves=$(awk -v ox="$ox" -v oy="$oy" 'BEGIN {
  for (i = 0; i <= 400; i++) {
    t = i / 400.0; a = 6.2832 * 2.5 * t;
    x = 120 + 520 * t + 45 * sin(a); y = 300 - 80 * cos(a) + 40 * sin(6.2832 * 0.7 * t);
    printf "mousemove %d %d sleep 0.004 ", ox + x, oy + y
  } }')
first=$(echo "$moves" | awk '{print $2, $3}')
DISPLAY=:97 xdotool mousemove $first sleep 0.2 mousedown 1 sleep 0.05 $moves
sleep 0.3
DISPLAY=:97 import -window root "${shot%.png}-drawing.png"
DISPLAY=:97 xdotool mouseup 1
sleep 0.5
DISPLAY=:97 import -window root "$shot"
wait $harness
{
  echo "# A freehand stroke from a real pointer: Xvfb 1024x768, a drawing window (tests/tools/freehand_recorder.cpp),"
  echo "# xdotool mousedown, 401 mousemoves 4 ms apart along a wavy line with two loops, mouseup"
  echo "# (tests/tools/record-freehand-stroke.sh); the points the freehand tool received, in logical client pixels."
  cat "$tmp.points"
} >"$out"
rm -f "$tmp" "$tmp.points"
echo "$(grep -vc '^#' "$out") points in $out; screenshot $shot"
