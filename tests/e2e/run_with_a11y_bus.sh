#!/usr/bin/env bash
# Runs a test program where Qt's accessibility bridge is on: Xvfb (xcb platform), a private D-Bus
# session with its own accessibility bus, accessibility forced on. The offscreen platform has no
# bridge, so QAccessible stays inactive there and no accessibility event is ever sent.
#
# usage: run_with_a11y_bus.sh <program> [arguments...]
set -u

readonly launcher=/usr/libexec/at-spi-bus-launcher
if [[ ${ZARVEL_A11Y_IN_SESSION:-0} != 1 ]]; then
    for tool in Xvfb dbus-run-session dbus-send "$launcher"; do
        if ! command -v "$tool" >/dev/null; then
            # tools/setup-debian.sh installs them; a skipped run would hide a broken setup.
            echo "a11y bus: missing: $tool"
            exit 1
        fi
    done
    ZARVEL_A11Y_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-a11y-bus.XXXXXX")
xvfb_pid=
launcher_pid=
cleanup() {
    [[ -n $launcher_pid ]] && kill "$launcher_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

wait_for() { # seconds command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
if ! wait_for 10 grep -q '[0-9]' "$tmp/display"; then
    echo "a11y bus: Xvfb did not start"
    cat "$tmp/xvfb.log"
    exit 1
fi
export DISPLAY=":$(tr -dc '0-9' <"$tmp/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$tmp/runtime"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
mkdir -m 700 "$tmp/runtime"

"$launcher" --launch-immediately >"$tmp/launcher.log" 2>&1 &
launcher_pid=$!
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
if ! wait_for 10 a11y_bus_up; then
    echo "a11y bus: the accessibility bus did not come up"
    cat "$tmp/launcher.log"
    exit 1
fi

"$@"
