#!/usr/bin/env bash
# The real program on a Wayland compositor (weston, headless, Qt's wayland platform): its window
# shows with the program's name as application id and the form's caption as title, it stays up
# once the compositor has shown its first frame, and SIGTERM ends it with exit code 0.
#
# The protocol log of the program (WAYLAND_DEBUG) tells what the window asked of the compositor.
#
# usage: run_wayland.sh <zarvel binary>
set -u

binary=${1:?usage: run_wayland.sh <zarvel binary>}

run_name=wayland
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
weston_pid=
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-wayland.XXXXXX")

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "wayland: logs kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if ! command -v weston >/dev/null; then
    echo "wayland: weston is not installed (tools/setup-debian.sh)"
    exit 1
fi
if [[ ! -x $binary ]]; then
    echo "wayland: no program at $binary"
    exit 1
fi

export XDG_RUNTIME_DIR="$tmp/runtime" LC_ALL=C.UTF-8
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
# A sanitizer build's leak checker skips what the system's libraries of this platform keep at
# exit; whole stacks (not the fast unwinder's stubs) let the suppressions find their library.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-wayland.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

socket=zarvel-wayland
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width=1280 --height=1024 \
    >"$tmp/weston.log" 2>&1 &
weston_pid=$!
if ! poll 10 test -S "$XDG_RUNTIME_DIR/$socket"; then
    fail "weston did not start"
    sed 's/^/    /' "$tmp/weston.log"
    finish
fi

log=$tmp/zarvel.log
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$binary" >"$log" 2>&1 &
app_pid=$!
app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
# The window is up once it has handed the compositor a buffer and the compositor has answered
# with a frame callback after that, or the program has ended.
shown_or_gone() {
    app_gone || awk '/wl_surface@[0-9]+\.attach\(wl_buffer/ { attached = 1 }
                     attached && /wl_callback@[0-9]+\.done/ { found = 1 }
                     END { exit !found }' "$log"
}
if ! poll 20 shown_or_gone || app_gone; then
    fail "the window did not show on the compositor within 20 s"
    grep -v '^\[' "$log" | sed 's/^/    /'
    finish
fi
pass "the window shows and the compositor has drawn its first frame"

grep -q 'xdg_toplevel@[0-9]*\.set_app_id("zarvel")' "$log" && pass "the application id is zarvel" ||
    fail "the application id is not zarvel: $(grep -o 'set_app_id([^)]*)' "$log")"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Form1")' "$log" && pass "the window's title is Form1" ||
    fail "the window's title is not Form1: $(grep -o 'set_title([^)]*)' "$log")"

if kill -0 "$app_pid" 2>/dev/null && kill -0 "$weston_pid" 2>/dev/null; then
    pass "the program and the compositor are still running"
else
    fail "the program or the compositor ended"
fi

kill -TERM "$app_pid"
if ! poll 5 app_gone; then
    fail "SIGTERM: the program still runs after 5 s"
else
    wait "$app_pid"
    code=$?
    app_pid=
    if ((code == 0)); then
        pass "SIGTERM ends the program with exit code 0"
    else
        fail "SIGTERM: exit code $code"
        grep -v '^\[' "$log" | sed 's/^/    /'
    fi
fi
finish
