#!/usr/bin/env bash
# check_zok as a real scheduler runs it: Debian's Nagios 4, with a minimal
# configuration in a temporary folder, checks the demo data of a loopback
# server under four thresholds and a server that never answers. Its state
# file must show OK, WARNING, CRITICAL and UNKNOWN with the performance data,
# and for the stalled server the plugin's own UNKNOWN, not Nagios's time-out.
# The package's command definition runs too, on the current month.
# Usage: nagios_check.sh ZOK_REPORT ZOK_DEMO_SERVER ZOK_CFG
set -euo pipefail
report=$(realpath "$1")
demo=$(realpath "$2")
packaged=$3
nagios=/usr/sbin/nagios4
[ -x "$nagios" ] || { echo "nagios4-core is not installed"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "nagios check: $*" >&2
    [ -f "$work/status.dat" ] && grep -E 'service_description|current_state|plugin_output|performance_data' "$work/status.dat" >&2
    [ -f "$work/nagios.log" ] && tail -n 20 "$work/nagios.log" >&2
    exit 1
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The plugin as a package installs it: zok-report under the name check_zok.
mkdir "$work/plugins"
ln -s "$report" "$work/plugins/check_zok"

# The demo's month before this one is whole, so its figures hold still.
"$demo" --write "$work/tree" >/dev/null
port=$(free_port)
"$demo" --port "$port" --root "$work/tree" >/dev/null 2>&1 &
pids+=($!)
stalled=$(free_port)
# Takes every connection and never answers.
python3 -c '
import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(64)
held = []
while True:
    held.append(s.accept()[0])
' "$stalled" &
pids+=($!)
for p in "$port" "$stalled"; do
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null && break
        sleep 0.1
    done
done
month=$(date -d "$(date +%Y-%m-01) -1 month" +%Y/%m)
server=http://127.0.0.1:$port

user=$(id -un)
group=$(id -gn)
mkdir "$work/checkresults"
cat >"$work/resource.cfg" <<EOF
\$USER1\$=$work/plugins
EOF
cat >"$work/objects.cfg" <<EOF
define timeperiod {
    timeperiod_name always
    alias           always
    sunday          00:00-24:00
    monday          00:00-24:00
    tuesday         00:00-24:00
    wednesday       00:00-24:00
    thursday        00:00-24:00
    friday          00:00-24:00
    saturday        00:00-24:00
}
define contact {
    contact_name                  nobody
    host_notifications_enabled    0
    service_notifications_enabled 0
    host_notification_period      always
    service_notification_period   always
    host_notification_options     n
    service_notification_options  n
    host_notification_commands    check_zok
    service_notification_commands check_zok
}
define command {
    command_name check_zok
    command_line \$USER1\$/check_zok \$ARG1\$
}
define host {
    host_name             zok-server
    address               127.0.0.1
    max_check_attempts    1
    check_period          always
    active_checks_enabled 0
    contacts              nobody
    notification_interval 0
    notification_period   always
}
define service {
    name                  zok
    register              0
    host_name             zok-server
    max_check_attempts    1
    check_interval        2
    retry_interval        2
    check_period          always
    contacts              nobody
    notification_interval 0
    notification_period   always
}
define service {
    use                 zok
    service_description packaged
    check_command       check_zok_packaged!$server!1!5
}
define service {
    use                 zok
    service_description ok
    check_command       check_zok!$month --server $server -w 50 -c 60
}
define service {
    use                 zok
    service_description warning
    check_command       check_zok!$month --server $server -w 0.5 -c 50
}
define service {
    use                 zok
    service_description critical
    check_command       check_zok!$month --server $server -w 0.1 -c 0.2
}
define service {
    use                 zok
    service_description unknown
    check_command       check_zok!1999/01 --server $server
}
define service {
    use                 zok
    service_description stalled
    check_command       check_zok!$month --server http://127.0.0.1:$stalled -t 4
}
EOF
# As installed, with the plugin where this test keeps it.
sed -e "s|/usr/lib/nagios/plugins/|$work/plugins/|" -e 's/command_name    check_zok$/&_packaged/' \
    "$packaged" >"$work/zok.cfg"
cat >"$work/nagios.cfg" <<EOF
log_file=$work/nagios.log
cfg_file=$work/objects.cfg
cfg_file=$work/zok.cfg
resource_file=$work/resource.cfg
object_cache_file=$work/objects.cache
precached_object_file=$work/objects.precache
status_file=$work/status.dat
status_update_interval=1
nagios_user=$user
nagios_group=$group
check_external_commands=0
command_file=$work/nagios.cmd
lock_file=$work/nagios.lock
temp_file=$work/nagios.tmp
temp_path=$work
check_result_path=$work/checkresults
check_result_reaper_frequency=1
retain_state_information=0
state_retention_file=$work/retention.dat
interval_length=1
service_check_timeout=10
service_check_timeout_state=c
max_service_check_spread=1
use_syslog=0
query_socket=$work/nagios.qh
enable_notifications=0
enable_event_handlers=0
enable_flap_detection=0
log_initial_states=1
illegal_object_name_chars=\`~!\$%^&*|'"<>?,()=
illegal_macro_output_chars=\`~\$&|'"<>
EOF
"$nagios" -v "$work/nagios.cfg" >"$work/verify" 2>&1 || { cat "$work/verify" >&2; fail "the configuration is refused"; }
"$nagios" "$work/nagios.cfg" >"$work/nagios.out" 2>&1 &
pids+=($!)

# A service's field from the state file.
field() {
    awk -v service="$1" -v key="$2" '
        /^servicestatus \{/ { inside = 1; name = ""; value = ""; next }
        inside && /^\t*service_description=/ { sub(/^\t*service_description=/, ""); name = $0 }
        inside && $0 ~ "^\t*" key "=" { sub("^\t*" key "=", ""); value = $0 }
        inside && /^\t*\}/ { if (name == service) print value; inside = 0 }
    ' "$work/status.dat" 2>/dev/null
}

checked() {
    for service in ok warning critical unknown stalled packaged; do
        [ "$(field "$service" has_been_checked)" = 1 ] || return 1
    done
}
for _ in $(seq 120); do
    checked && break
    sleep 0.5
done
checked || fail "not every service was checked within a minute"

expect() {
    local service=$1 state=$2 output=$3 performance=$4
    local got
    got=$(field "$service" current_state)
    [[ "$got" =~ ^($state)$ ]] || fail "$service: state $got, not $state"
    field "$service" plugin_output | grep -qE "$output" || fail "$service: output $(field "$service" plugin_output)"
    field "$service" performance_data | grep -qE "$performance" ||
        fail "$service: performance data $(field "$service" performance_data)"
}
figures='^overshoot=[0-9.]+%;[^ ]+;[^ ]+;0;100 missing=[0-9.]+%;;;0;100 unreadable=0;;;0;12$'
expect ok 0 '^ZOK OVERSHOOT OK - overshooting time [0-9.]+ % at .*, the worst of 12 records$' "$figures"
expect warning 1 '^ZOK OVERSHOOT WARNING - overshooting time ' "$figures"
expect critical 2 '^ZOK OVERSHOOT CRITICAL - overshooting time ' "$figures"
expect unknown 3 '^ZOK OVERSHOOT UNKNOWN - 1999/01: the month list cannot be had: the server answered HTTP 404' '^$'
expect stalled 3 '^ZOK OVERSHOOT UNKNOWN - no whole answer within 4 s: 0 of 0 records read' '^$'
expect packaged '[012]' '^ZOK OVERSHOOT (OK|WARNING|CRITICAL) - overshooting time [0-9.]+ % at .*, the worst of 12 records' \
    "$figures"
echo "nagios check: OK, WARNING, CRITICAL and UNKNOWN as Nagios read them"
