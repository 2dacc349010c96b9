# The X server and program lifetime the Xvfb runs share: a temporary folder (kept and named when
# a check failed), the program and the server ended on the way out, the tools checked, and Xvfb
# started on a free display. Sourced after ../support/checks.sh, with run_name set.
# shellcheck shell=bash
# shellcheck disable=SC2154 # run_name and failed are the sourcing script's and checks.sh's
xvfb_pid=
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-$run_name.XXXXXX")

stop_app() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    app_pid=
}
cleanup() {
    stop_app
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "$run_name: logs and screenshots kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Ends the run when a tool or the program is missing: a skipped end-to-end run would hide a
# broken setup (tools/setup-debian.sh installs the tools).
require() { # binary tool...
    local binary=$1 tool
    shift
    for tool in Xvfb "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$run_name: $tool is not installed"
            exit 1
        fi
    done
    if [[ ! -x $binary ]]; then
        echo "$run_name: no program at $binary"
        exit 1
    fi
}

# Starts Xvfb with one screen of width x height and points the program's environment at it;
# finishes the run when it does not start. Xvfb picks a free display itself and names it on the
# fd once it accepts clients. -noreset: by default it resets when its last client leaves, and a
# program started again right then cannot connect.
start_xvfb() { # width height
    Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    if ! poll 10 grep -q '[0-9]' "$tmp/display"; then
        fail "Xvfb did not start"
        cat "$tmp/xvfb.log"
        finish
    fi
    DISPLAY=":$(tr -dc '0-9' <"$tmp/display")"
    export DISPLAY
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$tmp/runtime"
    unset QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
    # A sanitizer build's leak checker skips the system's D-Bus library, also when run by hand.
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp}
    export LSAN_OPTIONS
    mkdir -m 700 "$tmp/runtime"
}

window=
# Succeeds once the program's window shows or the program has ended (then $window stays empty).
window_or_gone() {
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)
    [[ -n $window ]] || ! kill -0 "$app_pid" 2>/dev/null
}
