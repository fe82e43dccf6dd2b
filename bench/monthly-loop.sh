#!/usr/bin/env bash
# What a supervisor does today for a month's report without `monthly`: the
# summary as CSV, then one overview PDF per record, one process each.
# Usage: bench/monthly-loop.sh ZOK_REPORT SERVER YYYY/MM OUT_DIR
set -euo pipefail
zok=$1 server=$2 month=$3 out=$4
year=${month%/*} mm=${month#*/}
"$zok" summary "$month" --csv --server "$server" >"$out/summary.csv"
# station,record,... : the first two fields, never quoted for the demo's names.
tail -n +2 "$out/summary.csv" | cut -d, -f1,2 | while IFS=, read -r station record; do
    "$zok" render "$station/$year/$mm/$record" --chart overview --out "$out/$station-$record.pdf" --server "$server"
done
