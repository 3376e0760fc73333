#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the package on a clean system, as a new player meets it (not run by CI; needs root and the
# network to the Debian mirror). It
#   1. builds the .deb (in build/, or $BUILD_DIR) and runs lintian on it when lintian is installed,
#      validates its AppStream metainfo (appstreamcli, without the network) and shows that its
#      executables are hardened (immediate binding, PIE, relro, stack protector, fortified calls);
#   2. makes a fresh minimal Debian 12 root with debootstrap, from the mirror of this machine's apt
#      sources, and installs the package there with apt-get, as a player would;
#   3. there runs `sprawdz-wyniki --version` and `man -w sprawdz-wyniki` (and the Polish page);
#   4. as a new user with no SPRAWDZ_WYNIKI_* variable, writes the two addresses of the installed
#      stand-in server into ~/.config/sprawdz-wyniki/sprawdz-wyniki.conf, puts lotto.txt into
#      ~/Dokumenty/Lotto (the documents folder of a Polish desktop), starts the program under Xvfb,
#      presses "Lotto" and checks that the window shows the check: the draw and the prizes were asked
#      of the services, no failure box came, and the list of all bets is painted;
#   5. with what the package recommends (qt6-wayland), starts it in a Wayland session (Weston's
#      headless compositor, no X display) and checks that its window shows and it says nothing on
#      standard error.
# The screen after the check is left as an XWD file (and a PNG when ImageMagick is present) in
# $BUILD_DIR/clean-system/.
# Usage: scripts/check-package.sh [--keep]   (--keep leaves the root in $BUILD_DIR/clean-system/root)
set -euo pipefail
cd "$(dirname "$0")/.."

keep=false
[ "${1:-}" = "--keep" ] && keep=true
build=${BUILD_DIR:-build}
out=$build/clean-system
suite=bookworm
player=gracz

step() { printf '\n== %s\n' "$*"; }
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap and chroot need it)"
need=()
command -v debootstrap >/dev/null || need+=(debootstrap)
command -v cmake >/dev/null || need+=(cmake)
command -v appstreamcli >/dev/null || need+=(appstream)
command -v convert >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# The Debian mirror this machine uses for the suite (deb822 .sources or one-line lists).
mirror() {
  local uri
  uri=$(awk -v suite="$suite" '
      /^[[:space:]]*$/ { if (u != "" && s) { print u; exit } u = ""; s = 0; next }
      /^URIs:/ { u = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) s = 1 }
      END { if (u != "" && s) print u }' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1)
  if [ -z "$uri" ]; then
    uri=$(awk -v suite="$suite" '$1 == "deb" {
        for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { if ($(i + 1) == suite) print $i; break } }' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | head -n1)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

rm -rf "$out"
mkdir -p "$out"
step "Building the package"
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target package >"$out/build.log" 2>&1 ||
  { tail -n 30 "$out/build.log"; fail "the package did not build"; }
deb=$(ls -t "$build"/sprawdz-wyniki_*.deb | head -n1)
echo "$deb"
if command -v lintian >/dev/null; then
  step "lintian $(basename "$deb")"
  lintian "$deb" && echo "lintian: no errors, no warnings"
fi
unpacked=$out/unpacked
dpkg-deb -x "$deb" "$unpacked"
step "Recommends: $(dpkg-deb -f "$deb" Recommends)"
step "appstreamcli validate --no-net (the software centre's entry)"
metainfo=$(ls "$unpacked"/usr/share/metainfo/*.metainfo.xml)
echo "${metainfo#"$unpacked"}"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
step "hardening of the installed executables"
for exe in "$unpacked"/usr/lib/sprawdz-wyniki/*; do
  flags=$(readelf -d "$exe" | sed -n 's/.*(FLAGS_1) *Flags: //p')
  relro=$(readelf -lW "$exe" | grep -c GNU_RELRO || true)
  symbols=$(readelf --dyn-syms -W "$exe")
  protector=$(grep -c ' __stack_chk_fail' <<<"$symbols" || true)
  fortified=$(grep -c '__[a-z_]*_chk@' <<<"$symbols" || true)
  echo "$(basename "$exe"): $flags, relro segment $relro, stack protector $protector, fortified calls $fortified"
  [[ $flags == *NOW* && $flags == *PIE* && $relro -ge 1 && $protector -ge 1 ]] || fail "$(basename "$exe") is not hardened"
done

root=$out/root
mounted=()
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.5
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
  # Never remove the root while anything is still mounted in it: that would reach the host's /dev.
  if ! $keep && [ -d "$root" ] && ! grep -q " $(realpath "$root")/" /proc/mounts; then rm -rf "$root"; fi
}
trap cleanup EXIT

url=$(mirror)
step "debootstrap --variant=minbase $suite from $url"
mkdir -p /var/cache/sprawdz-wyniki-debootstrap
debootstrap --variant=minbase --cache-dir=/var/cache/sprawdz-wyniki-debootstrap "$suite" "$root" "$url" \
  >"$out/debootstrap.log" 2>&1 || { tail -n 30 "$out/debootstrap.log"; fail "debootstrap"; }
echo "done (log: $out/debootstrap.log)"
for fs in proc dev dev/pts; do
  case $fs in
    proc) mount -t proc proc "$root/proc" ;;
    *) mount --bind "/$fs" "$root/$fs" ;;
  esac
  mounted+=("$root/$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
as_player() {
  chroot --userspec="$player_ids" "$root" env -i HOME="/home/$player" USER="$player" PATH=/usr/bin:/bin \
    LANG=C.UTF-8 "$@"
}
# The same in the background, remembered for the clean-up: chroot and env replace themselves with the
# command, so $! is the command's own process (a function sent to the background with & would leave
# $! naming a subshell, and the command running after the script).
as_player_bg() {
  chroot --userspec="$player_ids" "$root" env -i HOME="/home/$player" USER="$player" PATH=/usr/bin:/bin \
    LANG=C.UTF-8 "$@" &
  pids+=($!)
}

step "apt-get install ./$(basename "$deb") and what it recommends (and Xvfb, xdotool, man-db, weston to look at it)"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >"$out/apt.log" 2>&1
recommends=$(dpkg-deb -f "$deb" Recommends | tr -d ',')
# shellcheck disable=SC2086 # one word a package
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "/tmp/$(basename "$deb")" $recommends xvfb xdotool man-db weston >>"$out/apt.log" 2>&1 ||
  { tail -n 30 "$out/apt.log"; fail "apt-get install"; }
grep -E '^(Setting up|Unpacking) sprawdz-wyniki' "$out/apt.log" || true

step "sprawdz-wyniki --version"
version=$(in_root sprawdz-wyniki --version)
echo "$version"
[[ $version == "sprawdz-wyniki "* ]] || fail "--version printed: $version"

step "man -w sprawdz-wyniki"
in_root man -w sprawdz-wyniki || fail "no manual page"
in_root man -w -L pl sprawdz-wyniki || fail "no Polish manual page"

step "a new player: settings file, bets in ~/Dokumenty/Lotto, no environment variable"
in_root useradd -m -s /bin/bash "$player"
player_ids=$(in_root id -u "$player"):$(in_root id -g "$player")
home=$root/home/$player
as_player mkdir -p "/home/$player/.config/sprawdz-wyniki" "/home/$player/Dokumenty/Lotto"
# What xdg-user-dirs writes for a Polish desktop; without it the documents folder is ~/Documents.
echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumenty"' | as_player tee "/home/$player/.config/user-dirs.dirs" >/dev/null
as_player cp /usr/share/sprawdz-wyniki/examples/bets/lotto.txt "/home/$player/Dokumenty/Lotto/"
as_player_bg /usr/lib/sprawdz-wyniki/sprawdz-wyniki-standin --port 0 --port-file /tmp/standin.port \
  >"$out/standin.log" 2>&1
for _ in $(seq 100); do [ -s "$root/tmp/standin.port" ] && break; sleep 0.1; done
[ -s "$root/tmp/standin.port" ] || fail "the installed stand-in server did not start"
port=$(cat "$root/tmp/standin.port")
sed -e "s|^#operator_url=.*|operator_url=http://127.0.0.1:$port/operator|" \
  -e "s|^#site_url=.*|site_url=http://127.0.0.1:$port/site|" \
  "$root/usr/share/doc/sprawdz-wyniki/examples/sprawdz-wyniki.conf" |
  as_player tee "/home/$player/.config/sprawdz-wyniki/sprawdz-wyniki.conf" >/dev/null
grep -E '^[a-z_]+=' "$home/.config/sprawdz-wyniki/sprawdz-wyniki.conf"

step "sprawdz-wyniki under Xvfb, then \"Lotto\""
mkdir -p "$root/tmp/fb" && chmod 1777 "$root/tmp/fb"
as_player_bg Xvfb :77 -screen 0 1024x768x24 -nolisten tcp -fbdir /tmp/fb >"$out/xvfb.log" 2>&1
for _ in $(seq 100); do [ -e "$root/tmp/.X11-unix/X77" ] && break; sleep 0.1; done
as_player_bg env DISPLAY=:77 sprawdz-wyniki >"$out/program.log" 2>&1
window=$(as_player env DISPLAY=:77 timeout 30 xdotool search --sync --onlyvisible --name '^Sprawdź wyniki lotto$' |
  head -n1) || fail "no main window (program log: $out/program.log)"
eval "$(as_player env DISPLAY=:77 xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y, ${WIDTH}x$HEIGHT"

screen=$root/tmp/fb/Xvfb_screen0
# Distinct colours in a rectangle of the window (x y width height), read from Xvfb's XWD screen file.
colours() {
  local header ncolors bpl offset row
  header=$(od -An -tu1 -N100 -v "$screen" | tr -s ' \n' ' ')
  read -ra b <<<"$header"
  be32() { echo $(((b[$1] << 24) | (b[$1 + 1] << 16) | (b[$1 + 2] << 8) | b[$1 + 3])); }
  ncolors=$(be32 76)
  bpl=$(be32 48)
  offset=$(($(be32 0) + ncolors * 12))
  for ((row = Y + $2; row < Y + $2 + $4; row++)); do
    dd if="$screen" iflag=skip_bytes,count_bytes skip=$((offset + row * bpl + (X + $1) * 4)) count=$(($3 * 4)) \
      status=none
  done | od -An -tx4 -w4 -v | sort -u | wc -l
}
before=$(colours 408 8 394 489)
as_player env DISPLAY=:77 xdotool mousemove --window "$window" 164 604 click 1
for _ in $(seq 150); do grep -q 'wygrane/?type=dl' "$out/standin.log" && break; sleep 0.2; done
sleep 1
cp "$screen" "$out/after-lotto.xwd"
command -v convert >/dev/null && convert "xwd:$out/after-lotto.xwd" "$out/after-lotto.png" 2>/dev/null || true
after=$(colours 408 8 394 489)
echo "requests the program made:"
sed 's/^/  /' "$out/standin.log"
echo "list of all bets: $before colours before the click, $after after"
grep -q 'GET /operator/wyniki/?type=dl' "$out/standin.log" || fail "the Lotto draw was not fetched"
grep -q 'GET /operator/wygrane/?type=dl' "$out/standin.log" || fail "the check did not reach its prize stage"
if as_player env DISPLAY=:77 xdotool search --name 'Coś poszło nie tak' >/dev/null 2>&1; then
  fail "a failure box is open"
fi
[ "$after" -gt "$before" ] && [ "$after" -gt 2 ] || fail "the list of all bets shows no rows"

step "sprawdz-wyniki in a Wayland session (Weston, headless), no X display"
run_dir=/tmp/run-$player
as_player mkdir -p -m 0700 "$run_dir"
as_player_bg env XDG_RUNTIME_DIR="$run_dir" weston --backend=headless-backend.so --use-pixman --width=1024 \
  --height=768 --socket=wayland-check --debug >"$out/weston.log" 2>&1
for _ in $(seq 100); do [ -e "$root$run_dir/wayland-check" ] && break; sleep 0.1; done
as_player_bg env XDG_RUNTIME_DIR="$run_dir" WAYLAND_DISPLAY=wayland-check XDG_SESSION_TYPE=wayland sprawdz-wyniki \
  >"$out/wayland-program.log" 2>"$out/wayland-stderr.log"
sleep 8
as_player sh -c "cd /tmp && XDG_RUNTIME_DIR=$run_dir WAYLAND_DISPLAY=wayland-check weston-screenshooter" ||
  fail "no screenshot of the Wayland session"
shot=$(ls -t "$root"/tmp/wayland-screenshot-*.png | head -n1)
cp "$shot" "$out/wayland.png"
window=$(convert "$out/wayland.png" -alpha off -fill black +opaque '#C3D7EB' -fill white -opaque '#C3D7EB' \
  -format '%[fx:round(mean*w*h)]' info:)
echo "pixels of the window's colour on the Wayland screen: $window; standard error: $(wc -c <"$out/wayland-stderr.log") bytes"
[ "$window" -gt 100000 ] || fail "no main window on the Wayland screen ($out/wayland.png)"
[ ! -s "$out/wayland-stderr.log" ] || { cat "$out/wayland-stderr.log"; fail "the program wrote to standard error under Wayland"; }

step "PASSED: installed, settings file read, lotto.txt found in ~/Dokumenty/Lotto, the window shows the check, native on Wayland"
