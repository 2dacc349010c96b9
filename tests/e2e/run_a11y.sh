#!/usr/bin/env bash
# End-to-end run of the real program as a screen reader meets it: on Xvfb (xcb platform), in a
# private D-Bus session with its own accessibility bus, a pyatspi script reads the window's
# controls and their German names, reads the module list as a tree table (group captions and,
# with the preview line on, the preview texts as descriptions) and clicks a row through its
# default action, hears the list's changes (collapse and expand, Ctrl+D, a deselect, New, a sort)
# from the objects they concern, toggles the preview through the check box's action, hears F6 reach the status
# bar and Alt+Space open the window menu, and ends the program through the Exit button's action,
# which must leave exit code 0.
#
# usage: run_a11y.sh <zarvel binary>
# Logs stay in a temporary folder, which is kept (and named) when a check fails.
set -u

binary=${1:?usage: run_a11y.sh <zarvel binary>}
here=$(cd "$(dirname "$0")" && pwd)
readonly launcher=/usr/libexec/at-spi-bus-launcher
# Debian's own python3: one found earlier on PATH may lack the GObject bindings pyatspi needs.
readonly python=/usr/bin/python3

# --- outside the session: check the tools, then start again inside a private session bus ---
if [[ ${ZARVEL_A11Y_IN_SESSION:-0} != 1 ]]; then
    missing=()
    for tool in Xvfb xdotool dbus-run-session dbus-send; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [[ -x $launcher ]] || missing+=("$launcher (at-spi2-core)")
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
    ZARVEL_A11Y_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$binary"
fi

# --- inside the session ---
run_name=a11y
# shellcheck source=../support/checks.sh
source "$here/../support/checks.sh"
xvfb_pid=
launcher_pid=
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-a11y.XXXXXX")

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
        echo "a11y: logs kept in $tmp"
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

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" >"$tmp/program.log" 2>&1 &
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
