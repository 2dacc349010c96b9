#!/usr/bin/env bash
# End-to-end run of the real program as a screen reader meets it: on Xvfb (xcb platform), in a
# private D-Bus session with its own accessibility bus (run_with_a11y_bus.sh), a pyatspi script reads the window's
# controls and their German names, reads the module list as a tree table (group captions and,
# with the preview line on, the preview texts as descriptions) and clicks a row through its
# default action, hears the list's changes (collapse and expand, Ctrl+D, a deselect, New, a sort)
# from the objects they concern, toggles the preview through the check box's action, hears F6 reach the status
# bar and Alt+Space open the window menu, hears F6 enter the floating toolbar and its own menu dock
# it, and ends the program through the Exit button's action, which must leave exit code 0.
#
# usage: run_a11y.sh <zarvel binary>
# Logs stay in a temporary folder, which is kept (and named) when a check fails.
set -u

binary=${1:?usage: run_a11y.sh <zarvel binary>}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own python3: one found earlier on PATH may lack the GObject bindings pyatspi needs.
readonly python=/usr/bin/python3

# --- outside the bus: check the tools, then start again on a private accessibility bus ---
if [[ ${ZARVEL_A11Y_ON_BUS:-0} != 1 ]]; then
    missing=()
    command -v xdotool >/dev/null || missing+=(xdotool)
    if [[ ! -x $python ]] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
        missing+=("$python with pyatspi (python3-pyatspi)")
    fi
    if ((${#missing[@]} > 0)); then
        # tools/setup-debian.sh installs them; a skipped run would hide a broken setup.
        printf 'a11y: missing: %s\n' "${missing[@]}"
        exit 1
    fi
    if [[ ! -x $binary ]]; then
        echo "a11y: no program at $binary"
        exit 1
    fi
    ZARVEL_A11Y_ON_BUS=1 exec bash "$here/run_with_a11y_bus.sh" bash "$0" "$binary"
fi

# --- on the bus ---
run_name=a11y
# shellcheck source=../support/checks.sh
source "$here/../support/checks.sh"
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-a11y.XXXXXX")

stop() { # pid variable name
    local pid=${!1}
    [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    printf -v "$1" ''
}
cleanup() {
    stop app_pid
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "a11y: logs kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

LC_ALL=C.UTF-8 "$binary" >"$tmp/program.log" 2>&1 &
app_pid=$!

"$python" "$here/a11y_check.py" "$app_pid" || failed=$((failed + 1))

# The script's last step pressed Exit: the program must end by itself, with code 0.
app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
if ! poll 5 app_gone; then
    fail "the program still runs 5 s after Exit was pressed"
    stop app_pid
else
    wait "$app_pid"
    code=$?
    app_pid=
    if ((code == 0)); then
        echo "PASS: Exit's action ends the program with exit code 0"
    else
        fail "the program ended with exit code $code (log: $tmp/program.log)"
    fi
fi

((failed == 0))
