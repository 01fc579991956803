#!/usr/bin/env bash
# Installs what is missing, builds the sanitized debug build in build-test/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

generator=()
if [ ! -f build-test/CMakeCache.txt ]; then
    generator=(-G Ninja)
fi
cmake -S . -B build-test "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DPITCHNOTE_SANITIZE=ON -DPITCHNOTE_WERROR=ON
cmake --build build-test -j"$(nproc)"

cd build-test
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
exit "$status"
