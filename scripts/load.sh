#!/usr/bin/env bash
# Load test of the sharing service on this machine's loopback, each figure beside its baseline
# from the same run: nginx serving the same bytes, or the same load without the attack. Builds
# the release (in build-bench/, or $LOAD_BUILD_DIR), stops everything it started, prints tables.
#   get, page: 32 clients fetching a 20 KB document and the gallery's first page (and nginx)
#   crowds:    the same fetches with 1,000 slow-drip and 1,000 idle connections held open
#   huge:      a body declared as 2 GB, sent until the answer comes
#   bombs:     32 clients re-attaching a 4096 x 4096 PNG beside gallery fetches, peak memory
#   add:       adds on SQLite, and on a private PostgreSQL at its default max_connections (100):
#              32 clients; the server restarted under load; 8 service processes on it at once
# Exits non-zero only when a request failed or a stored board was lost: timings are reported,
# never asserted.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

GET_CLIENTS=32
GET_REQUESTS=10000
ADD_CLIENTS=8
ADD_REQUESTS=2000
PG_CLIENTS=32
PG_REQUESTS=1000
CROWD=1000
# Loopback addresses each crowd comes from: 50 connections an address, under the default cap.
CROWD_ADDRESSES=20
# Longer than the service's header deadline, so the crowds are closed and come back meanwhile.
CROWD_SETTLE_SECONDS=12
CROWD_SECONDS=60
BOMB_CLIENTS=32
BOMB_REQUESTS=100
PAGE_CLIENTS=8
PAGE_REQUESTS=2000
PROCESSES=8
PROCESS_CLIENTS=4
PROCESS_REQUESTS=500
RESTART_AFTER_SECONDS=4
RESTART_RUN_SECONDS=12
DOCUMENT_BYTES=20480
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
# Services and nginx, stopped last first; background clients apart.
pids=()
clients=()
postgres_started=0
cleanup() {
    for pid in "${clients[@]}" "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${clients[@]}" "${pids[@]}"; do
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

# A client started in the background; wait_clients collects every one's RESULT line.
start_client() {
    local name=$1
    shift
    "$client" "$@" >"$work/$name.result" &
    clients+=("$!")
}

wait_clients() {
    for pid in "${clients[@]}"; do
        wait "$pid" || status=1
    done
    clients=()
}

peak_memory_kb() {
    awk '/VmHWM/ { print $2 }' "/proc/$1/status"
}

results=$work/results
attacks=$work/attacks
touch "$attacks"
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
"$client" --write-bomb "$work/bomb.png"

# The service on SQLite: fetches alone, then beside the crowds, the huge body, then adds.
start_service sqlite --data "$work/sqlite"
sqlite_url=$service_url
measure "get service" --url "$sqlite_url" --mode get --document "$work/board.xml" \
    --clients "$GET_CLIENTS" --requests "$GET_REQUESTS"
"$client" --url "$sqlite_url" --mode add --document "$work/board.xml" --clients 1 --requests 30 \
    >/dev/null
measure "page service" --url "$sqlite_url" --mode page --clients "$GET_CLIENTS" \
    --requests "$GET_REQUESTS"
curl -s -o "$work/gallery.html" "$sqlite_url"

start_client drip --url "$sqlite_url" --mode drip --connections "$CROWD" \
    --sources "$CROWD_ADDRESSES" --source-base 127.0.1. --time-limit "$CROWD_SECONDS" \
    --label "1,000 dripping a byte a second"
start_client idle --url "$sqlite_url" --mode idle --connections "$CROWD" \
    --sources "$CROWD_ADDRESSES" --source-base 127.0.2. --time-limit "$CROWD_SECONDS" \
    --label "1,000 never writing"
sleep "$CROWD_SETTLE_SECONDS"
measure "get beside crowds" --url "$sqlite_url" --mode get --document "$work/board.xml" \
    --clients "$GET_CLIENTS" --requests "$GET_REQUESTS"
measure "page beside crowds" --url "$sqlite_url" --mode page --clients "$GET_CLIENTS" \
    --requests "$GET_REQUESTS"
wait_clients
cat "$work/drip.result" "$work/idle.result" >>"$attacks"

"$client" --url "$sqlite_url" --mode huge --label "2 GB declared" >>"$attacks" || status=1
measure "add service SQLite" --url "$sqlite_url" --mode add --document "$work/board.xml" \
    --clients "$ADD_CLIENTS" --requests "$ADD_REQUESTS"
stop_last
huge_read=$(grep -o 'status=413 time=[0-9.]*ms size=0 in=[0-9]*' "$work/sqlite.log" | head -n 1 || true)

# A fresh service for the picture bombs, so that its peak memory is theirs.
start_service bombs --data "$work/bombs"
bombs_url=$service_url
bombs_pid=${pids[-1]}
"$client" --url "$bombs_url" --mode add --document "$work/board.xml" --clients 1 --requests 31 \
    >/dev/null
"$client" --url "$bombs_url" --mode attach --number 1 --picture "$work/bomb.png" --clients 1 \
    --requests 1 --expect-status 200 >/dev/null
measure "page before bombs" --url "$bombs_url" --mode page --clients "$PAGE_CLIENTS" \
    --requests "$PAGE_REQUESTS"
memory_before=$(peak_memory_kb "$bombs_pid")
start_client bombs --url "$bombs_url" --mode attach --number 1 --picture "$work/bomb.png" \
    --clients "$BOMB_CLIENTS" --requests "$BOMB_REQUESTS" --expect-status 409 \
    --label "re-attach bombs"
measure "page beside bombs" --url "$bombs_url" --mode page --clients "$PAGE_CLIENTS" \
    --requests "$PAGE_REQUESTS"
wait_clients
grep '^RESULT ' "$work/bombs.result" >>"$results" || status=1
memory_after=$(peak_memory_kb "$bombs_pid")
stop_last

# nginx as the current user on a free port: the document as its static answer to the same posts
# (a static file answers a POST with 405, which error_page turns back into the file), and the
# gallery's first page, as the service gave it, as a static page.
mkdir -p "$work/nginx/root/books" "$work/nginx/root/gallery" "$work/nginx/temp"
cp "$work/board.xml" "$work/nginx/root/books/index.xml"
cp "$work/gallery.html" "$work/nginx/root/gallery/index.html"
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
        location /gallery/ {
            types { }
            default_type "text/html; charset=utf-8";
            index index.html;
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
measure "get nginx" --url "http://127.0.0.1:$nginx_port/books/" --mode get --number 1 \
    --document "$work/board.xml" --clients "$GET_CLIENTS" --requests "$GET_REQUESTS"
measure "page nginx" --url "http://127.0.0.1:$nginx_port/gallery/" --mode page \
    --clients "$GET_CLIENTS" --requests "$GET_REQUESTS"
stop_last

# A private PostgreSQL server at PostgreSQL's own default of 100 connections.
postgres_url=$(POSTGRES_MAX_CONNECTIONS=100 bash scripts/postgres.sh start "$work/postgres")
postgres_started=1
start_service postgresql --data "$work/pg-data" --database "$postgres_url"
pg_url=$service_url
measure "add PostgreSQL" --url "$pg_url" --mode add --document "$work/board.xml" \
    --clients "$PG_CLIENTS" --requests "$PG_REQUESTS"
measure "add before a restart" --url "$pg_url" --mode add --document "$work/board.xml" \
    --clients "$ADD_CLIENTS" --requests 1000000 --time-limit "$RESTART_RUN_SECONDS"
# The same adds with the server restarted in the middle of them.
start_client restart --url "$pg_url" --mode add --document "$work/board.xml" \
    --clients "$ADD_CLIENTS" --requests 1000000 --time-limit "$RESTART_RUN_SECONDS" \
    --label "add across a restart"
sleep "$RESTART_AFTER_SECONDS"
bash scripts/postgres.sh restart "$work/postgres"
wait_clients
grep '^RESULT ' "$work/restart.result" >>"$results" || status=1
stop_last

# Several processes on the one server, each with its default pool of database connections.
process_urls=()
for index in $(seq 1 "$PROCESSES"); do
    start_service "process$index" --data "$work/pg-data-$index" --database "$postgres_url"
    process_urls+=("$service_url")
done
for index in $(seq 1 "$PROCESSES"); do
    start_client "process$index" --url "${process_urls[$((index - 1))]}" --mode add \
        --document "$work/board.xml" --clients "$PROCESS_CLIENTS" --requests "$PROCESS_REQUESTS" \
        --label "add, process $index of $PROCESSES"
done
wait_clients
cat "$work"/process*.result | grep '^RESULT ' >>"$results" || status=1
for _ in $(seq 1 "$PROCESSES"); do
    stop_last
done

awk '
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
        row[NR] = sprintf("%-26s %5s x %-7s %9s %9s %9s %7s %5s%s", label, value("clients"),
                          int(value("planned") / value("clients")), value("rps"),
                          value("p50_ms"), value("p99_ms"), value("errors"), value("lost"), cut)
        rps[label] = value("rps")
        p99[label] = value("p99_ms")
        errors[label] = value("errors")
    }
    function verdict(ok) { return ok ? "met" : "MISSED" }
    END {
        printf "%-26s %17s %9s %9s %9s %7s %5s\n", "run", "clients x reqs", "req/s", "p50 ms",
               "p99 ms", "errors", "lost"
        for (i = 1; i <= NR; ++i)
            print row[i]
        print ""
        printf "get p99 beside the crowds: %s ms, alone %s ms (target < 50 ms, no failure): %s\n",
               p99["get beside crowds"], p99["get service"],
               verdict(p99["get beside crowds"] < 50 && errors["get beside crowds"] == 0)
        printf "gallery p99 beside the bombs: %s ms, before them %s ms (target < 20 ms): %s\n",
               p99["page beside bombs"], p99["page before bombs"],
               verdict(p99["page beside bombs"] < 20)
        printf "get of a board: %.0f %% of nginx (target >= 80 %%): %s\n",
               100 * rps["get service"] / rps["get nginx"],
               verdict(rps["get service"] >= 0.8 * rps["get nginx"])
        printf "gallery first page: %.0f %% of nginx (target >= 50 %%): %s\n",
               100 * rps["page service"] / rps["page nginx"],
               verdict(rps["page service"] >= 0.5 * rps["page nginx"])
        printf "add p99 on PostgreSQL with 32 clients: %s ms (target < 20 ms): %s\n",
               p99["add PostgreSQL"], verdict(p99["add PostgreSQL"] < 20)
        printf "adds across a PostgreSQL restart: %s failed, %s without it (target 0): %s\n",
               errors["add across a restart"], errors["add before a restart"],
               verdict(errors["add across a restart"] == 0)
        failed = 0
        for (label in errors)
            if (label ~ /^add, process/)
                failed += errors[label]
        printf "adds from 8 processes on one PostgreSQL (max_connections 100): %d failed " \
               "(target 0): %s\n", failed, verdict(failed == 0)
    }' "$results"
echo
echo "attacks:"
sed 's/^RESULT //' "$attacks"
echo "the 2 GB body in the service log: ${huge_read:-not found}"
echo "peak memory of the service under the bombs: $((memory_after / 1024)) MB (before them" \
    "$((memory_before / 1024)) MB; target < 200 MB)"
exit "$status"
