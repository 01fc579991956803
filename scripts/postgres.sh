#!/usr/bin/env bash
# A throwaway PostgreSQL server on a free loopback port, for tests and load runs:
#   scripts/postgres.sh start DIR   creates DIR, starts the server, prints its address:
#                                   postgresql://pitchnote:PASSWORD@127.0.0.1:PORT/pitchnote
#   scripts/postgres.sh restart DIR stops it and starts it again on the same port
#   scripts/postgres.sh stop DIR    stops it and removes DIR
# POSTGRES_MAX_CONNECTIONS sets the server's max_connections (default 200; PostgreSQL's own
# default is 100).
# As root the server runs as the user postgres (PostgreSQL refuses to run as root), so DIR must
# not lie inside a folder that only root may enter: /tmp/NAME is fine.
set -euo pipefail

usage() {
    echo "usage: $0 start DIR | restart DIR | stop DIR" >&2
    exit 2
}

[ $# -eq 2 ] || usage
command=$1
dir=$2
user=pitchnote
database=pitchnote
max_connections=${POSTGRES_MAX_CONNECTIONS:-200}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "PostgreSQL is not installed here; scripts/setup.sh installs it" >&2
    exit 1
fi

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

start() {
    if [ -e "$dir" ]; then
        echo "$dir exists already; give a new folder" >&2
        exit 1
    fi
    mkdir -p "$dir"
    chmod 700 "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres: "$dir"
        if ! runuser -u postgres -- test -w "$dir"; then
            echo "the user postgres cannot reach $dir; choose a folder such as /tmp/NAME" >&2
            exit 1
        fi
    fi
    local password
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s\n' "$password" | as_owner tee "$dir/password" >/dev/null
    as_owner "$bindir/initdb" -D "$dir/data" -U "$user" --pwfile="$dir/password" \
        --auth=scram-sha-256 -E UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 || {
        cat "$dir/initdb.log" >&2
        exit 1
    }
    # A port picked at random is sometimes taken: try a few.
    local port started=false
    for _ in $(seq 1 20); do
        port=$((20000 + RANDOM % 40000))
        if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
            -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='$dir' -c fsync=off -c max_connections=$max_connections" \
            start >/dev/null 2>&1; then
            started=true
            break
        fi
    done
    if ! $started; then
        echo "PostgreSQL did not start:" >&2
        cat "$dir/server.log" >&2 || true
        exit 1
    fi
    PGPASSWORD=$password "$bindir/createdb" -h 127.0.0.1 -p "$port" -U "$user" "$database"
    echo "postgresql://$user:$password@127.0.0.1:$port/$database"
}

# The server keeps its options from the start: pg_ctl restart reuses them.
restart() {
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -m fast -w -t 60 restart \
        >/dev/null 2>&1
}

stop() {
    if [ -d "$dir/data" ]; then
        as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}

case "$command" in
    start) start ;;
    restart) restart ;;
    stop) stop ;;
    *) usage ;;
esac
