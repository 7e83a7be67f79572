#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: sourced by scripts/test.sh (or by hand),
# `qs_server_start` makes and starts one in a temporary folder on a free port of 127.0.0.1
# and exports QS_TEST_DATABASE_URL; `qs_server_stop` stops it and removes the folder.
# PostgreSQL refuses to run as root: as root the cluster belongs to the postgres user.

qs_server_bin() {
  local dir
  dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [ -n "$dir" ] && [ -x "$dir/initdb" ] && echo "$dir"
}

qs_server_as() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

qs_server_start() {
  local bin
  bin=$(qs_server_bin) || { echo "PostgreSQL is not installed (scripts/install-deps.sh)" >&2; return 1; }
  QS_SERVER_DIR=$(mktemp -d /tmp/qs-server.XXXXXX)
  export QS_SERVER_DIR
  chmod 755 "$QS_SERVER_DIR"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$QS_SERVER_DIR"; fi
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  qs_server_as "$bin/initdb" -D "$QS_SERVER_DIR/data" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 >"$QS_SERVER_DIR/initdb.log" 2>&1 \
    || { cat "$QS_SERVER_DIR/initdb.log" >&2; return 1; }
  # Durability is of no use to a cluster that is thrown away; speed is.
  qs_server_as "$bin/pg_ctl" -D "$QS_SERVER_DIR/data" -l "$QS_SERVER_DIR/server.log" -w -t 60 \
    -o "-p $port -k $QS_SERVER_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null || { cat "$QS_SERVER_DIR/server.log" >&2; return 1; }
  qs_server_as "$bin/psql" -q -h "$QS_SERVER_DIR" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 \
    -c "CREATE ROLE qs_test LOGIN PASSWORD 'qs_test' CREATEDB CREATEROLE" \
    -c "CREATE DATABASE qs_test OWNER qs_test" >/dev/null || return 1
  export QS_SERVER_PORT=$port
  export QS_TEST_DATABASE_URL="postgresql://qs_test:qs_test@127.0.0.1:$port/qs_test"
  echo "PostgreSQL test server on 127.0.0.1:$port ($QS_SERVER_DIR)"
}

qs_server_stop() {
  [ -n "${QS_SERVER_DIR:-}" ] && [ -d "$QS_SERVER_DIR" ] || return 0
  local bin
  bin=$(qs_server_bin)
  qs_server_as "$bin/pg_ctl" -D "$QS_SERVER_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$QS_SERVER_DIR"
  unset QS_SERVER_DIR QS_TEST_DATABASE_URL QS_SERVER_PORT
}
