#!/usr/bin/env bash
# Retakes every picture the README shows (docs/*.png): the program's windows, built as the program
# builds them, driven through a tour by tools/screenshots under Xvfb, against the stand-in server (in
# the same process) and the sample bets of examples/bets. The program's folder and the player's home
# are neutral ones under /tmp, so that no build path shows in a picture: the bets files lie in
# …/home/gracz/Dokumenty/Lotto, the program in …/opt/sprawdz-wyniki.
# A new picture is one more step of the tour in tools/screenshots/main.cpp.
# Development only; needs Xvfb (xvfb-run) and the build's packages.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${SW_JOBS:-2}" --target sprawdz-wyniki-screenshots

root=/tmp/sprawdz-wyniki-zrzuty
rm -rf "$root"
home=$root/home/gracz
program=$root/opt/sprawdz-wyniki/sprawdz-wyniki
mkdir -p "$(dirname "$program")" "$home/.config"
# The executable is self-contained (static libraries), so a copy runs from the neutral folder.
cp build/tools/screenshots/sprawdz-wyniki-screenshots "$program"
# A Polish desktop names the documents folder "Dokumenty"; the bets folder is Dokumenty/Lotto in it.
echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumenty"' >"$home/.config/user-dirs.dirs"

take() { # screen [tour options…]
  local screen=$1
  shift
  env -u SPRAWDZ_WYNIKI_BETS_FOLDER -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR \
    HOME="$home" LANG=pl_PL.UTF-8 \
    xvfb-run -a -s "-screen 0 ${screen}x24" "$program" "$PWD/docs" "$PWD/examples/bets" "$@"
}
take 1280x1024
# The same at a scale of 2 (a HiDPI laptop): the README's 2x picture.
QT_SCALE_FACTOR=2 take 2560x2048 --only check-lotto --suffix @2x
rm -rf "$root"
