#!/usr/bin/env bash
# Installs what is missing, builds the release app in build/ and starts PitchNote with the given
# arguments (for example --pointer, --lang ja, or render ...). Only the app is built: the tests
# are scripts/test.sh's job.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

generator=()
if [ ! -f build/CMakeCache.txt ]; then
    generator=(-G Ninja)
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPITCHNOTE_BENCH=OFF
cmake --build build --target pitchnote -j"$(nproc)"

needs_window=true
if [ "${1:-}" = render ]; then
    needs_window=false
fi
for argument in "$@"; do
    case "$argument" in
        --help | -h) needs_window=false ;;
    esac
done
if $needs_window && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] \
    && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display here (DISPLAY and WAYLAND_DISPLAY are unset), so the window cannot open." >&2
    echo "Draw a picture instead: build/pitchnote render --field football1 -o board.png" >&2
    exit 1
fi
exec build/pitchnote "$@"
