#!/usr/bin/env bash
# Builds the fuzzers with clang and runs them side by side, each for SECONDS (default 600):
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# TARGET is document, import, team or slot (fuzz/fuzz_TARGET.cpp); all four by default. Exits
# with 1 when any fuzzer found a crash, a hang or a failed check, after printing its report.
# Everything it keeps stays outside the repository (the build folder may be one git ignores):
#   FUZZ_BUILD       build folder                       (default ../build-fuzz beside the checkout)
#   FUZZ_CORPUS      the growing corpora, one a target  (default ~/.cache/pitchnote-fuzz/corpus)
#   FUZZ_ARTIFACTS   inputs that crashed or hung        (default ~/.cache/pitchnote-fuzz/artifacts)
#   FUZZ_JOBS        fuzzing processes a target         (default 1)
#   FUZZ_BUILD_JOBS  compile jobs                       (default: every core)
# Every corpus is seeded from every test document in the repository (tests/**/*.xml).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

seconds=${1:-600}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(document import team slot)
fi
build=${FUZZ_BUILD:-$repo/../build-fuzz}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/pitchnote-fuzz
corpus=${FUZZ_CORPUS:-$cache/corpus}
artifacts=${FUZZ_ARTIFACTS:-$cache/artifacts}
jobs=${FUZZ_JOBS:-1}
build_jobs=${FUZZ_BUILD_JOBS:-$(nproc)}

inside_repository() {
    case "$(cd "$1" && pwd)/" in
    "$repo"/*) return 0 ;;
    esac
    return 1
}

for target in "${targets[@]}"; do
    if [ ! -f "fuzz/fuzz_$target.cpp" ]; then
        echo "fuzz.sh: no fuzzer named $target (fuzz/fuzz_$target.cpp)" >&2
        exit 2
    fi
done
for folder in "$corpus" "$artifacts"; do
    mkdir -p "$folder"
    if inside_repository "$folder"; then
        echo "fuzz.sh: $folder is inside the repository; choose a folder outside it" >&2
        exit 2
    fi
done
mkdir -p "$build"
if inside_repository "$build" && ! git check-ignore -q "$build"; then
    echo "fuzz.sh: $build is inside the repository and not ignored by git" >&2
    exit 2
fi

generator=()
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DPITCHNOTE_FUZZ=ON -DPITCHNOTE_BENCH=OFF -DPITCHNOTE_SANITIZE=OFF
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -j"$build_jobs"

# Fresh seeds each run, so documents added to the tests join the corpora.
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
    -dict=fuzz/document.dict -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
    options+=(-fork="$jobs" -ignore_crashes=1)
fi

# Side by side, each into a log of its own; only a finding's report is printed whole.
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' INT TERM
for target in "${targets[@]}"; do
    mkdir -p "$corpus/$target"
    "$build/fuzz/fuzz_$target" "${options[@]}" -artifact_prefix="$artifacts/$target-" \
        "$corpus/$target" "$seeds" >"$build/fuzz-$target.log" 2>&1 &
    pids+=($!)
done
status=0
for index in "${!targets[@]}"; do
    target=${targets[$index]}
    log="$build/fuzz-$target.log"
    if wait "${pids[$index]}"; then
        echo "fuzz_$target: $(grep -m1 '^Done ' "$log" || echo 'done'), no finding"
    else
        echo "fuzz_$target FOUND A FAULT (its input is under $artifacts/$target-*):" >&2
        grep -v -E '^#[0-9]+[[:space:]]' "$log" | tail -n 150 >&2
        status=1
    fi
done
exit "$status"
