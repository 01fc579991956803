#!/usr/bin/env bash
# Load test of the sharing service on this machine's loopback, with nginx serving the same
# document as a static file as the baseline of the same run. Builds the release (in
# build-bench/, or $LOAD_BUILD_DIR), stops everything it started, prints one table.
#   get: 32 clients x 10,000 get_football of a 20 KB document (service on SQLite, then nginx)
#   add: 8 clients x 2,000 add_football on SQLite and on PostgreSQL, every answer read back
# Exits non-zero only when a request failed or a stored board was lost: timings are reported,
# never asserted.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

GET_CLIENTS=32
GET_REQUESTS=10000
ADD_CLIENTS=8
ADD_REQUESTS=2000
DOCUMENT_BYTES=20480
# Targets: the service's get throughput against nginx's, and the slowest 1 % of requests.
GET_SHARE_TARGET=50
GET_P99_TARGET_MS=10
ADD_P99_TARGET_MS=25
# A run stops sending after this long and reports what it measured; the backstop kills it.
RUN_LIMIT_SECONDS=120
RUN_BACKSTOP_SECONDS=300
START_LIMIT_SECONDS=30

build=${LOAD_BUILD_DIR:-$root/build-bench}

bash scripts/setup.sh

generator=()
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DPITCHNOTE_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target pitchnote-service service_load

service=$build/pitchnote-service
client=$build/bench/service_load

work=$(mktemp -d)
chmod 755 "$work"
pids=()
postgres_started=0
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ "$postgres_started" -eq 1 ]; then
        bash scripts/postgres.sh stop "$work/postgres" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts the service with the given arguments and sets service_url once it listens.
service_url=""
start_service() {
    local name=$1
    shift
    "$service" --listen 127.0.0.1:0 --rate-limit 0 "$@" >"$work/$name.out" 2>"$work/$name.log" &
    pids+=("$!")
    local waited=0
    while ! grep -q "listening on http://" "$work/$name.out"; do
        if [ "$waited" -ge $((START_LIMIT_SECONDS * 10)) ] || ! kill -0 "${pids[-1]}" 2>/dev/null; then
            echo "the service ($name) did not start:" >&2
            cat "$work/$name.out" "$work/$name.log" >&2
            exit 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    service_url=$(sed -n 's/.*listening on \(http:\/\/[^ ]*\).*/\1/p' "$work/$name.out" | head -n 1)
}

stop_last() {
    local pid=${pids[-1]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    unset 'pids[-1]'
}

results=$work/results
status=0
# One load run: its RESULT line goes to the table; a failed request or a lost board fails it.
measure() {
    local label=$1
    shift
    local line
    if ! line=$(timeout "$RUN_BACKSTOP_SECONDS" "$client" --label "$label" \
        --time-limit "$RUN_LIMIT_SECONDS" "$@"); then
        status=1
    fi
    echo "$line" | grep '^RESULT ' >>"$results" || {
        echo "$label: no result" >&2
        status=1
    }
}

"$client" --write-document "$work/board.xml" --document-bytes "$DOCUMENT_BYTES"

# The service on SQLite: reads first, then writes.
start_service sqlite --data "$work/sqlite"
measure "get service SQLite" --url "$service_url" --mode get --document "$work/board.xml" \
    --clients "$GET_CLIENTS" --requests "$GET_REQUESTS"
measure "add service SQLite" --url "$service_url" --mode add --document "$work/board.xml" \
    --clients "$ADD_CLIENTS" --requests "$ADD_REQUESTS"
stop_last

# nginx as the current user on a free port, the document as its static answer to the same posts
# (a static file answers a POST with 405, which error_page turns back into the file).
mkdir -p "$work/nginx/root/books" "$work/nginx/temp"
cp "$work/board.xml" "$work/nginx/root/books/index.xml"
nginx_port=$("$client" --free-port)
nginx_user=""
if [ "$(id -u)" -eq 0 ]; then
    nginx_user="user root;"
fi
cat >"$work/nginx/nginx.conf" <<EOF
$nginx_user
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 1024; }
http {
    access_log $work/nginx/access.log;
    client_body_temp_path $work/nginx/temp/body;
    proxy_temp_path $work/nginx/temp/proxy;
    fastcgi_temp_path $work/nginx/temp/fastcgi;
    uwsgi_temp_path $work/nginx/temp/uwsgi;
    scgi_temp_path $work/nginx/temp/scgi;
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/nginx/root;
        location /books/ {
            types { }
            default_type "text/xml; charset=utf-8";
            index index.xml;
            error_page 405 =200 \$uri;
        }
    }
}
EOF
nginx -e "$work/nginx/error.log" -p "$work/nginx" -c "$work/nginx/nginx.conf" &
pids+=("$!")
waited=0
until (exec 3<>"/dev/tcp/127.0.0.1/$nginx_port") 2>/dev/null; do
    if [ "$waited" -ge $((START_LIMIT_SECONDS * 10)) ] || ! kill -0 "${pids[-1]}" 2>/dev/null; then
        echo "nginx did not start:" >&2
        cat "$work/nginx/error.log" >&2
        exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
done
measure "get nginx static" --url "http://127.0.0.1:$nginx_port/books/" --mode get --number 1 \
    --document "$work/board.xml" --clients "$GET_CLIENTS" --requests "$GET_REQUESTS"
stop_last

# The service on a throwaway PostgreSQL server.
postgres_url=$(bash scripts/postgres.sh start "$work/postgres")
postgres_started=1
start_service postgresql --data "$work/pg-data" --database "$postgres_url"
measure "add service PostgreSQL" --url "$service_url" --mode add --document "$work/board.xml" \
    --clients "$ADD_CLIENTS" --requests "$ADD_REQUESTS"
stop_last

awk -v share_target="$GET_SHARE_TARGET" -v get_p99="$GET_P99_TARGET_MS" \
    -v add_p99="$ADD_P99_TARGET_MS" '
    function value(name,    i, pair) {
        for (i = 2; i <= NF; ++i) {
            split($i, pair, "=")
            if (pair[1] == name)
                return pair[2]
        }
        return ""
    }
    {
        label = $0
        sub(/^RESULT label=/, "", label)
        sub(/ mode=.*/, "", label)
        cut = value("requests") < value("planned") ? sprintf("  cut at %s s, %s of %s sent",
                      value("seconds"), value("requests"), value("planned")) : ""
        row[NR] = sprintf("%-24s %5s x %-6s %9s %9s %9s %7s %5s%s", label, value("clients"),
                          value("planned") / value("clients"), value("rps"), value("p50_ms"),
                          value("p99_ms"), value("errors"), value("lost"), cut)
        rps[label] = value("rps")
        p99[label] = value("p99_ms")
    }
    function verdict(ok) { return ok ? "met" : "MISSED" }
    END {
        printf "%-24s %16s %9s %9s %9s %7s %5s\n", "run", "clients x reqs", "req/s", "p50 ms",
               "p99 ms", "errors", "lost"
        for (i = 1; i <= NR; ++i)
            print row[i]
        print ""
        service = rps["get service SQLite"]
        nginx = rps["get nginx static"]
        if (nginx > 0)
            printf "get throughput: %.0f %% of nginx (target >= %d %%): %s\n",
                   100 * service / nginx, share_target, verdict(100 * service / nginx >= share_target)
        printf "get p99 on SQLite: %s ms (target < %d ms): %s\n", p99["get service SQLite"],
               get_p99, verdict(p99["get service SQLite"] < get_p99)
        printf "add p99 on SQLite: %s ms (target < %d ms): %s\n", p99["add service SQLite"],
               add_p99, verdict(p99["add service SQLite"] < add_p99)
        printf "add p99 on PostgreSQL: %s ms (target < %d ms): %s\n",
               p99["add service PostgreSQL"], add_p99, verdict(p99["add service PostgreSQL"] < add_p99)
    }' "$results"
exit "$status"
