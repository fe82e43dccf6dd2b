#!/usr/bin/env bash
# curl fetching the 31 files of one month request on one keep-alive connection,
# for comparison with bench_connection's BM_MonthRequest.
# Usage: bench/curl-month.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-20}
port=8479
"$build/bin/zok-demo-server" --port $port >/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 0.5
if ! kill -0 $server 2>/dev/null; then
    echo "curl-month: the demo server could not listen on port $port" >&2
    exit 1
fi

MM=$(date +%m)
YYYY=$(date +%Y)
base="http://127.0.0.1:$port/topic/zokk_up"
args=("$base/BK_file_lst_${MM}M${YYYY}.ZOK" -o /dev/null)
for k in $(seq -w 0 29); do
    args+=("$base/BK_file_${k}S_${MM}M${YYYY}.ZOK" -o /dev/null)
done

start=$(date +%s%N)
for _ in $(seq "$runs"); do
    curl -s "${args[@]}"
done
end=$(date +%s%N)
awk -v ns=$((end - start)) -v runs="$runs" 'BEGIN {
    printf "curl: %d runs of 31 files: %.2f ms per month, %.3f ms per request (process start included)\n",
           runs, ns / 1e6 / runs, ns / 1e6 / runs / 31 }'
