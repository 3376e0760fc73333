#!/usr/bin/env bash
# Retakes the README's screenshots (docs/*.png): the real program under Xvfb against the stand-in
# server with the sample bets, driven by synthetic clicks (xdotool) and captured from the X screen
# (ImageMagick's import). Development only; installs xdotool and imagemagick when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inside-xvfb" ]; then
  scripts/setup.sh
  missing=()
  command -v xdotool >/dev/null || missing+=(xdotool)
  command -v import >/dev/null || missing+=(imagemagick)
  if ((${#missing[@]})); then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
  fi
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside-xvfb 1
  # The same program on a screen at a scale of 2 (a HiDPI laptop): the README's 2x screenshot.
  QT_SCALE_FACTOR=2 exec xvfb-run -a -s "-screen 0 2560x2048x24" "$0" --inside-xvfb 2
fi

scale=$2
screen_w=$((1280 * scale))
screen_h=$((1024 * scale))
# Windows are centred from their client size with halves rounded down, as the program does (in
# the program's pixels, each `scale` pixels of the screen).
origin() { echo "$(((screen_w / scale / 2 - $1 / 2) * scale)) $(((screen_h / scale / 2 - $2 / 2) * scale))"; }
shot() { # name width height
  read -r x y < <(origin "$2" "$3")
  import -window root -crop "$(($2 * scale))x$(($3 * scale))+$x+$y" +repage "docs/$1.png"
  echo "docs/$1.png"
}
click() { # window-width window-height x y (inside the window)
  read -r x y < <(origin "$1" "$2")
  xdotool mousemove $((x + $3 * scale)) $((y + $4 * scale)) click 1
  sleep "${5:-2}"
}

# An archive of its own, never the user's: a few draws of the last weeks, dated from today so that
# the picture of earlier wins stays the same whenever it is taken, and the draws fetched below.
archive_dir=$(mktemp -d)
export SPRAWDZ_WYNIKI_ARCHIVE="$archive_dir/losowania.sqlite"
day() { date -d "-$1 days" +%F; }
{
  echo 'gra,data,liczby'
  echo "lotto,$(day 4),\"3,9,17,24,40,41\""
  echo "euro,$(day 9),\"8,14,23,30,31,4,11\""
  echo "lotto,$(day 55),\"2,3,4,9,17,24\""
} >"$archive_dir/losowania.csv"
build/src/sprawdz-wyniki --import-draws "$archive_dir/losowania.csv" >/dev/null

scripts/run.sh >/dev/null 2>&1 &
runner=$!
# Stops only what this script started: the run script's children (the program and the stand-in).
trap 'pkill -P "$runner" || true; wait "$runner" 2>/dev/null || true; rm -rf "$archive_dir"' EXIT
xdotool search --sync --name "Sprawdź wyniki lotto" >/dev/null
sleep 2

click 810 723 164 604   # "Lotto"
click 810 723 600 150   # a row of the bets list: its note shows beside "W"
if [ "$scale" = 2 ]; then
  shot check-lotto@2x 810 723
  exit 0
fi
shot check-lotto 810 723
read -r x y < <(origin 810 723)
xdotool mousemove $((x + 120)) $((y + 23))   # hovering the first winning bet shows its prize
sleep 3
shot prize-tooltip 810 723
click 810 723 451 556   # "W": the winnings window
shot winnings 377 339
xdotool key Escape
sleep 1
click 810 723 694 604   # "Multi Multi"
shot check-multi 810 723
click 810 723 451 556   # "W": for Multi Multi its own layout, with "Pozostałe wygrane"
shot winnings-multi 377 370
click 377 370 70 349    # "Pozostałe wygrane": the prize grid
shot prize-grid 914 582
xdotool key Escape      # the prize grid
sleep 1
xdotool key Escape      # the winnings window
sleep 1
xdotool key ctrl+h      # wins on earlier draws: the imported draws and those fetched above
sleep 3
xdotool key Down Down   # undated bets over the last 60 days
sleep 3
xdotool key Tab End     # the oldest wins, whose deadline is near, are marked
sleep 1
window=$(xdotool search --sync --name "Wygrane we wcześniejszych losowaniach" | head -1)
import -window "$window" docs/earlier-wins.png
echo docs/earlier-wins.png
