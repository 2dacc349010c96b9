#!/usr/bin/env bash
# The real window on small X screens (Xvfb, xcb platform, no window manager): it opens with its
# top-left corner on the screen, centred on each axis where it fits, no larger than the screen, its caption strip painted
# and answering a drag; and it carries the program's icon for the desktop (_NET_WM_ICON).
#
# usage: run_placement.sh <zarvel binary>
set -u

binary=${1:?usage: run_placement.sh <zarvel binary>}

readonly form_w=709 form_h=588
readonly caption_x=40 caption_y=13 # caption strip, left of the title, no button near

run_name=placement
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
xvfb_pid=
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-placement.XXXXXX")

stop_app() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    app_pid=
}
stop_xvfb() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}
cleanup() {
    stop_app
    stop_xvfb
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "placement: logs and screenshots kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

for tool in Xvfb xdotool xprop import convert; do
    command -v "$tool" >/dev/null || { echo "placement: $tool is not installed"; exit 1; }
done
[[ -x $binary ]] || { echo "placement: no program at $binary"; exit 1; }

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$tmp/runtime"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp}
mkdir -m 700 "$tmp/runtime"

pixel() { # file x y -> RRGGBB
    convert "$1" -depth 8 -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}
window=
window_or_gone() {
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)
    [[ -n $window ]] || ! kill -0 "$app_pid" 2>/dev/null
}
X=0 Y=0
where() { eval "$(xdotool getwindowgeometry --shell "$window")"; }
at() { where && ((X == $1 && Y == $2)); }
caption_painted() { # at window-device point x y
    import -window root "$tmp/root.png" 2>>"$tmp/import.log" &&
        [[ $(pixel "$tmp/root.png" $((X + $1)) $((Y + $2))) == 9D9D85 ]]
}

# One screen: size, Qt's scale factor, and where the window's top-left corner belongs (device px).
check_screen() {
    local screen_w=$1 screen_h=$2 scale=$3 want_x=$4 want_y=$5
    local what="${screen_w}x${screen_h} at scale $scale"
    # A file of its own per screen: the shell opens it in the background job, so a shared one
    # could still show the previous server's number when the poll looks.
    local display_file="$tmp/display-${screen_w}x${screen_h}@$scale"
    Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$display_file" 2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    if ! poll 10 grep -q '[0-9]' "$display_file"; then
        fail "$what: Xvfb did not start"
        sed 's/^/    /' "$tmp/xvfb.log"
        stop_xvfb
        return
    fi
    export DISPLAY=":$(tr -dc '0-9' <"$display_file")"

    if ((scale == 1)); then
        "$binary" >"$tmp/run-$screen_w.log" 2>&1 &
    else
        QT_SCALE_FACTOR=$scale "$binary" >"$tmp/run-$screen_w.log" 2>&1 &
    fi
    app_pid=$!
    window=
    poll 20 window_or_gone
    if [[ -z $window ]]; then
        fail "$what: no window (log: $tmp/run-$screen_w.log)"
        stop_app
        stop_xvfb
        return
    fi
    where
    if ((X == want_x && Y == want_y)); then
        pass "$what: the window opens at $X,$Y"
    else
        fail "$what: the window opens at $X,$Y, expected $want_x,$want_y"
    fi
    # Larger than the screen, it shrinks to it (the list taking the loss), so nothing is off it.
    local want_w=$((form_w * scale < screen_w ? form_w * scale : screen_w))
    local want_h=$((form_h * scale < screen_h ? form_h * scale : screen_h))
    if ((WIDTH == want_w && HEIGHT == want_h)); then
        pass "$what: the window is ${WIDTH}x$HEIGHT"
    else
        fail "$what: the window is ${WIDTH}x$HEIGHT, expected ${want_w}x$want_h"
    fi

    local cx=$((caption_x * scale)) cy=$((caption_y * scale))
    if poll 10 caption_painted $cx $cy; then
        pass "$what: its caption strip shows on the screen"
    else
        fail "$what: no caption strip at $((X + cx)),$((Y + cy)) (screenshot: $tmp/root.png)"
        cp "$tmp/root.png" "$tmp/root-$screen_w.png"
    fi

    # Dragged by its caption strip 30 px right and 20 px down, the window follows.
    local from_x=$((X + cx)) from_y=$((Y + cy)) i
    xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove --sync $((from_x + 5 * i)) $((from_y + 20 * i / 6))
    done
    xdotool mouseup 1
    if poll 10 at $((want_x + 30)) $((want_y + 20)); then
        pass "$what: a drag on the caption strip moves the window"
    else
        fail "$what: after a drag on the caption strip the window is at $X,$Y, expected $((want_x + 30)),$((want_y + 20))"
    fi

    if ((scale == 1 && screen_w == 640)); then
        local icon # read in full: xprop stops at 250 000 bytes unless told
        icon=$(xprop -len 1000000 -id "$window" _NET_WM_ICON 2>&1 | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
        if [[ $icon == "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) Icon (256 x 256) " ]]; then
            pass "the window carries the program's icon in six sizes"
        else
            fail "the window's _NET_WM_ICON: '${icon:-none}'"
        fi
    fi
    stop_app
    stop_xvfb
}

# Too small both ways, then too low only, then too small at twice the density (the window's
# 709 x 588 logical pixels are 1418 x 1176 device pixels there), then large enough.
check_screen 640 480 1 0 0
check_screen 1024 400 1 $(((1024 - form_w) / 2)) 0
check_screen 1280 1024 2 0 0
check_screen 800 600 1 $(((800 - form_w) / 2)) $(((600 - form_h) / 2))

finish
