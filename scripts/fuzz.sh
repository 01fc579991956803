#!/usr/bin/env bash
# Builds the document fuzzer with clang and runs it for SECONDS (default 600).
# Everything it writes stays outside the repository:
#   FUZZ_BUILD      build folder                  (default ../build-fuzz beside the checkout)
#   FUZZ_CORPUS     the growing corpus            (default ~/.cache/pitchnote-fuzz/corpus)
#   FUZZ_ARTIFACTS  inputs that crashed or hung   (default ~/.cache/pitchnote-fuzz/artifacts)
#   FUZZ_JOBS       parallel fuzzing processes    (default 1)
# The corpus is seeded from every test document in the repository (tests/**/*.xml).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

seconds=${1:-600}
build=${FUZZ_BUILD:-$repo/../build-fuzz}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/pitchnote-fuzz
corpus=${FUZZ_CORPUS:-$cache/corpus}
artifacts=${FUZZ_ARTIFACTS:-$cache/artifacts}
jobs=${FUZZ_JOBS:-1}

for folder in "$build" "$corpus" "$artifacts"; do
    mkdir -p "$folder"
    case "$(cd "$folder" && pwd)/" in
    "$repo"/*)
        echo "fuzz.sh: $folder is inside the repository; choose a folder outside it" >&2
        exit 2
        ;;
    esac
done

generator=()
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DPITCHNOTE_FUZZ=ON -DPITCHNOTE_BENCH=OFF -DPITCHNOTE_SANITIZE=OFF
cmake --build "$build" --target fuzz_document -j"$(nproc)"

# Fresh seeds each run, so documents added to the tests join the corpus.
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
while IFS= read -r -d '' document; do
    cp "$document" "$seeds/$(echo "$document" | tr '/' '_')"
done < <(find tests -name '*.xml' -print0)

export QT_QPA_PLATFORM=offscreen
# Fontconfig keeps what it parsed on first use without a pointer LeakSanitizer can see.
suppressions="$build/fuzz-leaks.supp"
echo "leak:libfontconfig.so" >"$suppressions"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

options=(-max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=4096 -timeout=30
    -dict=fuzz/document.dict -artifact_prefix="$artifacts/" -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
    options+=(-fork="$jobs" -ignore_crashes=1)
fi
exec "$build/fuzz/fuzz_document" "${options[@]}" "$corpus" "$seeds"
