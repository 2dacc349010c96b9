#!/usr/bin/env bash
# End-to-end run of the real program opening a table given on its command line: on Xvfb (xcb
# platform), in a private D-Bus session with its own accessibility bus, a pyatspi script finds
# the file's rows in the module list (their cells, their groups, the row selected as at start-up
# and the status bar naming it) and none of the built-in ones.
#
# usage: run_open.sh <zarvel binary>
# Logs stay in a temporary folder, which is kept (and named) when a check fails.
set -u

binary=${1:?usage: run_open.sh <zarvel binary>}
here=$(cd "$(dirname "$0")" && pwd)
readonly launcher=/usr/libexec/at-spi-bus-launcher
readonly python=/usr/bin/python3

if [[ ${ZARVEL_OPEN_IN_SESSION:-0} != 1 ]]; then
    missing=()
    for tool in Xvfb dbus-run-session dbus-send; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [[ -x $launcher ]] || missing+=("$launcher (at-spi2-core)")
    if [[ ! -x $python ]] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
        missing+=("$python with pyatspi (python3-pyatspi)")
    fi
    if ((${#missing[@]} > 0)); then
        printf 'open: missing: %s\n' "${missing[@]}"
        exit 1
    fi
    [[ -x $binary ]] || { echo "open: no program at $binary"; exit 1; }
    ZARVEL_OPEN_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$binary"
fi

run_name=open
# shellcheck source=../support/checks.sh
source "$here/../support/checks.sh"
xvfb_pid=
launcher_pid=
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-open.XXXXXX")

stop() { # pid variable name
    local pid=${!1}
    [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    printf -v "$1" ''
}
cleanup() {
    stop app_pid
    stop launcher_pid
    stop xvfb_pid
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "open: logs kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
if ! poll 10 grep -q '[0-9]' "$tmp/display"; then
    fail "Xvfb did not start"
    cat "$tmp/xvfb.log"
    exit 1
fi
export DISPLAY=":$(tr -dc '0-9' <"$tmp/display")"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$tmp/runtime"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
mkdir -m 700 "$tmp/runtime"

"$launcher" --launch-immediately >"$tmp/launcher.log" 2>&1 &
launcher_pid=$!
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
if ! poll 10 a11y_bus_up; then
    fail "the accessibility bus did not come up (log: $tmp/launcher.log)"
    exit 1
fi

# A spreadsheet's export: semicolons, a BOM, CRLF, a quoted delimiter, the columns
# in an order of their own and one the list does not know.
printf '\xef\xbb\xbfFortschritt;Module;Extra;Produkt;Beschreibung\r\n' >"$tmp/table.csv"
printf '50;Lager;x;Alpha;Lagerverwaltung\r\n100;Kasse;y;Beta;"Bons; Belege"\r\n20;Mahnwesen;z;Beta;Mahnungen\r\n' \
    >>"$tmp/table.csv"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" "$tmp/table.csv" >"$tmp/program.log" 2>&1 &
app_pid=$!

"$python" "$here/open_check.py" "$app_pid" || failed=$((failed + 1))
((failed == 0))
