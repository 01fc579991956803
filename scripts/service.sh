#!/usr/bin/env bash
# Installs what is missing, builds the release sharing service in build/ and starts it with the
# given arguments, for example: --listen 127.0.0.1:8080 --data /tmp/boards (see --help).
# The app talks to it when started with PITCHNOTE_SERVICE_URL=http://127.0.0.1:8080/books/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

generator=()
if [ ! -f build/CMakeCache.txt ]; then
    generator=(-G Ninja)
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPITCHNOTE_BENCH=OFF >/dev/null
cmake --build build --target pitchnote-service -j"$(nproc)"
exec build/pitchnote-service "$@"
