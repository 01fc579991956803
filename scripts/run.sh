#!/usr/bin/env bash
# Installs what is missing, builds the release app in build/ and starts PitchNote with the given
# arguments (for example --pointer, --lang ja, or render ...). Unless PITCHNOTE_SERVICE_URL names
# a sharing service, a local one starts beside the app (boards kept under the user's data folder)
# and stops when the app ends. The tests are scripts/test.sh's job.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

generator=()
if [ ! -f build/CMakeCache.txt ]; then
    generator=(-G Ninja)
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPITCHNOTE_BENCH=OFF
cmake --build build --target pitchnote pitchnote-service -j"$(nproc)"

needs_window=true
if [ "${1:-}" = render ]; then
    needs_window=false
fi
for argument in "$@"; do
    case "$argument" in
        --help | -h) needs_window=false ;;
    esac
done
if ! $needs_window; then
    exec build/pitchnote "$@"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display here (DISPLAY and WAYLAND_DISPLAY are unset), so the window cannot open." >&2
    echo "Draw a picture instead: build/pitchnote render --field football1 -o board.png" >&2
    exit 1
fi
if [ -n "${PITCHNOTE_SERVICE_URL:-}" ]; then
    exec build/pitchnote "$@"
fi

# The local sharing service, on a free loopback port.
data="${XDG_DATA_HOME:-$HOME/.local/share}/pitchnote-service"
mkdir -p "$data"
announce=$(mktemp)
build/pitchnote-service --listen 127.0.0.1:0 --data "$data" >"$announce" \
    2>>"$data/service.log" &
service=$!
stop_service() {
    kill "$service" 2>/dev/null || true
    wait "$service" 2>/dev/null || true
    rm -f "$announce"
}
trap stop_service EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
url=
for _ in $(seq 1 100); do
    url=$(sed -n 's/^listening on //p' "$announce" | head -n 1)
    [ -n "$url" ] && break
    if ! kill -0 "$service" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "The local sharing service did not start (see $data/service.log); Share and Import" \
        "will report a problem." >&2
else
    export PITCHNOTE_SERVICE_URL="$url"
fi
build/pitchnote "$@"
