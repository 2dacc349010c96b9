#!/usr/bin/env bash
# End-to-end walk of the real program with the keyboard alone, on Xvfb (xcb platform, no window
# manager): Tab from start-up reaches every stop and comes back, Shift+Tab walks the same stops
# backwards, and at each stop the focus cue shows there and nowhere else; the window menu's Move
# answers the arrow keys and ends with Return. Each screenshot is compared with the one taken at
# start-up, before any key, when no cue shows: the differing pixels must lie inside the focused
# stop.
#
# usage: run_keyboard.sh <zarvel binary>
# Screenshots stay in a temporary folder, which is kept (and named) when a check fails.
set -u

binary=${1:?usage: run_keyboard.sh <zarvel binary>}

readonly screen_w=1280 screen_h=1024
readonly form_w=709 form_h=588
# The stops in the window, from its layout: page at 4,53; dock strip at 3,3 on it, toolbar at 3,1
# in the strip, its check box at 135,2 (150 x 20) and Bearbeiten at 38,2 (24 x 29); the list at
# 13,85 on the page (685 x 356); the status bar along the page's bottom (701 x 19 at 0,508).
readonly toolbar_x=$((4 + 3 + 3)) toolbar_y=$((53 + 3 + 1))
# The list's header is the stop before its rows: its top 21 px (frame and header strip).
readonly stop_names=("check box" "toolbar button Bearbeiten" "list" "status bar" "list header")
readonly stop_rects=(
    "150 20 $((toolbar_x + 135)) $((toolbar_y + 2))"
    "24 29 $((toolbar_x + 38)) $((toolbar_y + 2))"
    "685 356 $((4 + 13)) $((53 + 85))"
    "701 19 4 $((53 + 508))"
    "685 21 $((4 + 13)) $((53 + 85))"
)

run_name=keyboard
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
xvfb_pid=
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-keyboard.XXXXXX")

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "keyboard: screenshots kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

for tool in Xvfb xdotool import convert compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "keyboard: $tool is not installed"
        exit 1
    fi
done
if [[ ! -x $binary ]]; then
    echo "keyboard: no program at $binary"
    exit 1
fi

Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
if ! poll 10 grep -q '[0-9]' "$tmp/display"; then
    fail "Xvfb did not start"
    finish
fi
export DISPLAY=":$(tr -dc '0-9' <"$tmp/display")"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$tmp/runtime"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp}
mkdir -m 700 "$tmp/runtime"

"$binary" >"$tmp/program.log" 2>&1 &
app_pid=$!
window=
find_window() { window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1); [[ -n $window ]]; }
if ! poll 20 find_window; then
    fail "the window 'Form1' did not appear (log: $tmp/program.log)"
    finish
fi
xdotool windowfocus --sync "$window"

# The window's pixels; taken until two shots in a row agree, so a repaint in flight is missed.
shoot() { # file
    local previous=$tmp/previous.png
    import -window "$window" "$previous" 2>>"$tmp/import.log"
    for _ in $(seq 50); do
        import -window "$window" "$1" 2>>"$tmp/import.log"
        [[ $(compare -metric AE "$previous" "$1" null: 2>&1) == 0 ]] && return 0
        cp "$1" "$previous"
        sleep 0.1
    done
}
# The box around the pixels in which two shots differ, as "w h x y"; empty when they agree.
changed_box() { # a b
    local box
    box=$(convert "$1" "$2" -compose difference -composite -threshold 0 -trim -format '%w %h %X %Y' info: 2>/dev/null)
    # An empty difference trims to a single pixel at -1,-1 (ImageMagick's "geometry does not
    # contain image").
    [[ $box == *-1* || -z $box ]] && return
    echo "${box//+/}"
}
inside() { # "w h x y" "W H X Y"
    local w h x y W H X Y
    read -r w h x y <<<"$1"
    read -r W H X Y <<<"$2"
    ((x >= X && y >= Y && x + w <= X + W && y + h <= Y + H))
}

shoot "$tmp/start.png"
start_size=$(convert "$tmp/start.png" -format '%w %h' info:)
[[ $start_size == "$form_w $form_h" ]] || fail "the window is $start_size, not $form_w $form_h"

# Tab from start-up: the focus starts on the check box (no cue before a key), so the first Tab
# reaches the toolbar's one stop.
check_stop() { # shot stop-index what
    local box
    box=$(changed_box "$tmp/start.png" "$1")
    if [[ -z $box ]]; then
        fail "$3: no cue shows"
    elif inside "$box" "${stop_rects[$2]}"; then
        pass "$3: the cue shows on the ${stop_names[$2]} only (changed: $box)"
    else
        fail "$3: pixels changed at $box, outside the ${stop_names[$2]} (${stop_rects[$2]})"
    fi
}
order=(1 4 2 3 0)
for i in "${!order[@]}"; do
    xdotool key Tab
    shoot "$tmp/tab-$i.png"
    check_stop "$tmp/tab-$i.png" "${order[$i]}" "Tab $((i + 1))"
done
# One more Tab comes back to the toolbar exactly as the first one left it: no trap, no residue.
xdotool key Tab
shoot "$tmp/tab-again.png"
if [[ $(compare -metric AE "$tmp/tab-0.png" "$tmp/tab-again.png" null: 2>&1) == 0 ]]; then
    pass "Tab after a round is back on the toolbar, pixel for pixel"
else
    fail "Tab after a round does not look as the first Tab did"
fi

# Shift+Tab from the toolbar walks backwards: check box, status bar, list, header, toolbar.
back=(0 3 2 4 1)
for i in "${!back[@]}"; do
    xdotool key shift+Tab
    shoot "$tmp/back-$i.png"
    check_stop "$tmp/back-$i.png" "${back[$i]}" "Shift+Tab $((i + 1))"
done

# Esc in the toolbar returns to the list; F6 goes on to the status bar.
xdotool key Escape
shoot "$tmp/escape.png"
check_stop "$tmp/escape.png" 2 "Esc in the toolbar"
xdotool key F6
shoot "$tmp/f6.png"
check_stop "$tmp/f6.png" 3 "F6 from the list"

# The window menu's Move by the keyboard: Alt+Space, Return on "Verschieben" (its first enabled
# entry), three steps right and one up, Return; afterwards the pointer moves nothing.
place() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^[XY]=//p' | tr '\n' ' '; }
read -r x0 y0 <<<"$(place)"
xdotool key alt+space
menu_shown() { xdotool search --onlyvisible --class zarvel 2>/dev/null | grep -qv "^$window$"; }
poll 10 menu_shown
xdotool key Return Right Right Right Up Return
moved_to() { read -r x y <<<"$(place)"; ((x == x0 + 30 && y == y0 - 10)); }
if poll 10 moved_to; then
    pass "Move from the window menu steps the window by the arrow keys"
else
    fail "Move from the window menu left the window at $(place), from $x0 $y0"
fi
xdotool mousemove --sync 300 300 mousemove --sync 400 380
read -r x1 y1 <<<"$(place)"
if ((x1 == x0 + 30 && y1 == y0 - 10)); then
    pass "after Return the pointer moves nothing"
else
    fail "the pointer moved the window after Return: $x1 $y1"
fi

finish
