#!/usr/bin/env bash
# Sets up the machine, builds, and starts the program against the stand-in server, which plays both
# outside services from examples/standin on a free port of 127.0.0.1 (its log: build/standin.log).
# When SPRAWDZ_WYNIKI_OPERATOR_URL or SPRAWDZ_WYNIKI_SITE_URL is already set, no stand-in is started
# and the program uses those addresses.
# Usage: scripts/run.sh [p | p2 | help]
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the run uses: the tests and the benchmark are built by the test command.
SW_TARGETS="sprawdz-wyniki sprawdz-wyniki-standin" scripts/setup.sh

program=build/src/sprawdz-wyniki
# The program reads each game's default bets file from its own folder; the user's own files there win.
for bets in examples/bets/*.txt; do
  [ -e "build/src/$(basename "$bets")" ] || cp "$bets" build/src/
done

if [ -n "${SPRAWDZ_WYNIKI_OPERATOR_URL:-}${SPRAWDZ_WYNIKI_SITE_URL:-}" ]; then
  exec "$program" "$@"
fi

log=build/standin.log
workdir=$(mktemp -d)
standin_pid=
stop_standin() {
  if [ -n "$standin_pid" ]; then
    kill "$standin_pid" 2>/dev/null || true
    wait "$standin_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap stop_standin EXIT
trap 'exit 130' INT TERM

build/tools/standin/sprawdz-wyniki-standin --port 0 --port-file "$workdir/port" --root examples/standin \
  >"$log" 2>&1 &
standin_pid=$!
for _ in $(seq 100); do
  [ -s "$workdir/port" ] && break
  if ! kill -0 "$standin_pid" 2>/dev/null; then
    echo "The stand-in server did not start; its log ($log):" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$workdir/port" ]; then
  echo "The stand-in server did not report its port; its log: $log" >&2
  exit 1
fi
port=$(cat "$workdir/port")
export SPRAWDZ_WYNIKI_OPERATOR_URL="http://127.0.0.1:$port/operator"
export SPRAWDZ_WYNIKI_SITE_URL="http://127.0.0.1:$port/site"
echo "Stand-in server at http://127.0.0.1:$port (log: $log)"

status=0
"$program" "$@" || status=$?
exit "$status"
