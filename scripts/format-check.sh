#!/usr/bin/env bash
# Fails when a source file differs from what clang-format 14 makes of it with the root
# .clang-format; names each file that drifts. Pass paths to check only those files.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
    formatter=clang-format
fi
if ! command -v "$formatter" >/dev/null; then
    echo "format-check: clang-format is not installed (bash scripts/setup.sh)" >&2
    exit 2
fi

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

drifting=0
for file in "${files[@]}"; do
    if ! "$formatter" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "drifts: $file"
        drifting=$((drifting + 1))
    fi
done

if [ "$drifting" -gt 0 ]; then
    echo "format-check: $drifting of ${#files[@]} files drift; run $formatter -i on them" >&2
    exit 1
fi
echo "format-check: none of ${#files[@]} files drifts"
