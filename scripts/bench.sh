#!/usr/bin/env bash
# Builds the release in build-bench/, runs every benchmark and prints one table.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

generator=()
if [ ! -f build-bench/CMakeCache.txt ]; then
    generator=(-G Ninja)
fi
cmake -S . -B build-bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPITCHNOTE_BENCH=ON
cmake --build build-bench -j"$(nproc)"

# Benchmarks that build widgets need no screen.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

shopt -s nullglob
executables=(build-bench/bench/bench_*)
if [ ${#executables[@]} -eq 0 ]; then
    echo "No benchmarks built in build-bench/bench/." >&2
    exit 1
fi

# The repaint, drag and load benchmarks run again at a phone's density (QT_SCALE_FACTOR=3),
# through the window's own paint path; their rows at ratio 1 stay beside them for comparison.
dense_filter='BM_DragFromRest|BM_DragStepBaseline|BM_BoardFieldRepaint|BM_BareBlitRepaint|BM_FieldRepaintBesideBlit|BM_BareParse$|BM_LoadAsFelt|BM_RepaintBusyBoard|BM_DragLineWithRepaint|BM_StrokeStep|BM_PieceRepaintBaseline'
dense=(bench_board bench_fields bench_documents bench_shapes bench_free)

results=$(mktemp)
trap 'rm -f "$results"' EXIT
status=0

# Runs one executable and adds its rows to the table under the given program name.
run() {
    local executable=$1 program=$2
    shift 2
    # The console report takes counters that differ between runs, which the CSV one refuses.
    if ! "$executable" --benchmark_color=false "$@" 2>/dev/null | awk -v program="$program" '
        /^-+$/ { started = 1; next }
        !started || NF < 3 || $1 == "Benchmark" { next }
        $2 == "ERROR" { print program "|" $1 "|error||"; next }
        {
            counters = ""
            for (field = 7; field <= NF; ++field)
                counters = counters (counters == "" ? "" : " ") $field
            print program "|" $1 "|" $2 " " $3 "|" $4 " " $5 "|" counters
        }
    ' >>"$results"; then
        echo "$executable failed" >&2
        status=1
    fi
}

for executable in "${executables[@]}"; do
    if [ ! -f "$executable" ] || [ ! -x "$executable" ]; then
        continue
    fi
    name=$(basename "$executable")
    run "$executable" "$name"
    for each in "${dense[@]}"; do
        if [ "$name" = "$each" ]; then
            QT_SCALE_FACTOR=3 run "$executable" "$name@3" --benchmark_filter="$dense_filter"
        fi
    done
done

awk 'BEGIN {
        FS = "|"
        printf "%-20s %-44s %14s %14s  %s\n", "executable", "benchmark", "real time", "cpu time", "counters"
        printf "%-20s %-44s %14s %14s  %s\n", "----------", "---------", "---------", "--------", "--------"
    }
    { printf "%-20s %-44s %14s %14s  %s\n", $1, $2, $3, $4, $5 }' "$results"
exit "$status"
