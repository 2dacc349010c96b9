#!/usr/bin/env bash
# End-to-end run of the real program changing a table and saving it, as a user does: on Xvfb
# (xcb platform), in a private D-Bus session with its own accessibility bus, edit_check.py types
# with xdotool (F2, a name, Enter, Ctrl+Z, Ctrl+Shift+Z, Ctrl+D, Ctrl+S) and reads the list over
# the bus; then the file on the disk must hold exactly those changes. Then unsaved changes must
# come back after the program was ended by SIGTERM and after it was killed with SIGKILL.
#
# usage: run_edit.sh <zarvel binary>
# Logs stay in a temporary folder, which is kept (and named) when a check fails.
set -u

binary=${1:?usage: run_edit.sh <zarvel binary>}
here=$(cd "$(dirname "$0")" && pwd)
readonly python=/usr/bin/python3

if [[ ${ZARVEL_EDIT_ON_BUS:-0} != 1 ]]; then
    if [[ ! -x $python ]] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
        echo "edit: missing: $python with pyatspi (python3-pyatspi)"
        exit 1
    fi
    command -v xdotool >/dev/null || { echo "edit: xdotool is not installed"; exit 1; }
    [[ -x $binary ]] || { echo "edit: no program at $binary"; exit 1; }
    ZARVEL_EDIT_ON_BUS=1 exec bash "$here/run_with_a11y_bus.sh" bash "$0" "$binary"
fi

run_name=edit
# shellcheck source=../support/checks.sh
source "$here/../support/checks.sh"
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-edit.XXXXXX")

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "edit: logs kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The journal of unsaved changes goes into the run's own data folder.
export XDG_DATA_HOME="$tmp/data" LC_ALL=C.UTF-8
table="$tmp/table.csv"
printf 'Produkt;Module;Extra;Fertig?\r\nAlpha;Lager;x;0\r\nBeta;Kasse;"y; z";\r\nBeta;Mahnwesen;;1\r\n' >"$table"

start() { # log name
    "$binary" "$table" >"$tmp/$1.log" 2>&1 &
    app_pid=$!
}
journal_written() { [[ -n $(find "$tmp/data" -name '*.journal' 2>/dev/null) ]]; }

# Typed as a user types: the edits, their undo and redo, the done flag, the save.
start program
"$python" "$here/edit_check.py" edit "$app_pid" || failed=$((failed + 1))
printf 'Produkt;Module;Extra;Fertig?\r\nAlpha;Lager;x;0\r\nBeta;Kassenbuch;"y; z";1\r\nBeta;Mahnwesen;;1\r\n' \
    >"$tmp/expected.csv"
cmp -s "$table" "$tmp/expected.csv" && pass "the file holds exactly the changes made" ||
    fail "the file holds other bytes: $(od -c "$table" | head -n 8)"

# Ended by SIGTERM with an unsaved edit: the edit comes back on the next start.
"$python" "$here/edit_check.py" type "$app_pid" Zwischen || failed=$((failed + 1))
kill -TERM "$app_pid"
wait "$app_pid"
code=$?
app_pid=
((code == 0)) && pass "SIGTERM ends the program with 0" || fail "SIGTERM ended it with $code"
journal_written && pass "SIGTERM with unsaved changes writes the journal first" || fail "no journal after SIGTERM"
cmp -s "$table" "$tmp/expected.csv" && pass "the file itself is as saved" || fail "the file changed without a save"
start after-term
"$python" "$here/edit_check.py" restore "$app_pid" Zwischen || failed=$((failed + 1))

# Killed outright: what the journal held a moment after the edit comes back.
"$python" "$here/edit_check.py" type "$app_pid" Nochmal || failed=$((failed + 1))
rm -f "$(find "$tmp/data" -name '*.journal')"
if poll 10 journal_written; then pass "the journal follows an edit by itself"; else fail "no journal after an edit"; fi
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=
start after-kill
"$python" "$here/edit_check.py" restore "$app_pid" Nochmal || failed=$((failed + 1))
finish
