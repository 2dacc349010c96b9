#!/usr/bin/env bash
# End-to-end run of the real program opening a table given on its command line: on Xvfb (xcb
# platform), in a private D-Bus session with its own accessibility bus (run_with_a11y_bus.sh), a
# pyatspi script finds the file's rows in the module list (their cells, their groups, the row
# selected as at start-up and the status bar naming it) and none of the built-in ones.
#
# usage: run_open.sh <zarvel binary>
# Logs stay in a temporary folder, which is kept (and named) when a check fails.
set -u

binary=${1:?usage: run_open.sh <zarvel binary>}
here=$(cd "$(dirname "$0")" && pwd)
readonly python=/usr/bin/python3

if [[ ${ZARVEL_OPEN_ON_BUS:-0} != 1 ]]; then
    if [[ ! -x $python ]] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
        echo "open: missing: $python with pyatspi (python3-pyatspi)"
        exit 1
    fi
    [[ -x $binary ]] || { echo "open: no program at $binary"; exit 1; }
    ZARVEL_OPEN_ON_BUS=1 exec bash "$here/run_with_a11y_bus.sh" bash "$0" "$binary"
fi

run_name=open
# shellcheck source=../support/checks.sh
source "$here/../support/checks.sh"
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-open.XXXXXX")

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "open: logs kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A spreadsheet's export: semicolons, a BOM, CRLF, a quoted delimiter, the columns
# in an order of their own and one the list does not know.
printf '\xef\xbb\xbfFortschritt;Module;Extra;Produkt;Beschreibung\r\n' >"$tmp/table.csv"
printf '50;Lager;x;Alpha;Lagerverwaltung\r\n100;Kasse;y;Beta;"Bons; Belege"\r\n20;Mahnwesen;z;Beta;Mahnungen\r\n' \
    >>"$tmp/table.csv"

LC_ALL=C.UTF-8 "$binary" "$tmp/table.csv" >"$tmp/program.log" 2>&1 &
app_pid=$!

"$python" "$here/open_check.py" "$app_pid" || failed=$((failed + 1))
kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
app_pid=

# The same table under a name that is no UTF-8 (Latin-1 "ä") and begins with a dash, given after
# "--": opened by the bytes given, and never taken for an option, the program's or Qt's.
odd_name=$'-r\xe4verse.csv'
cp "$tmp/table.csv" "$tmp/$odd_name"
(cd "$tmp" && LC_ALL=C.UTF-8 exec "$binary" -- "$odd_name") >"$tmp/program-odd-name.log" 2>&1 &
app_pid=$!

"$python" "$here/open_check.py" "$app_pid" || failed=$((failed + 1))
((failed == 0))
