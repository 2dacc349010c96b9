#!/usr/bin/env bash
# The real program on a real X server (Xvfb, xcb platform) at the scales QT_SCALE_FACTOR sets:
# in a screenshot of the window, each frame line probed lies once on its element's edge,
# round(scale) device pixels wide and in its colour, and the list's done box and expand button
# are squares with four equal edges and whole corners.
#
# usage: run_scale.sh <zarvel binary> [scale ...]   (1.25 1.5 2 when none is named)
set -u

binary=${1:?usage: run_scale.sh <zarvel binary> [scale ...]}
shift
scales=("$@")
((${#scales[@]})) || scales=(1.25 1.5 2)

readonly screen_w=2000 screen_h=1400
# Logical places in the window at scale 1: the page frame's top line and the status bar's, at a
# column clear of text; the first module row's done box (15 x 15) and the first group's expand
# button (13 x 13), by their top-left corners.
readonly probe_x=300 page_top=53 status_top=561
readonly box_x=500 box_y=195 box_side=15
readonly button_x=20 button_y=174 button_side=13

run_name=scale
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
# shellcheck source=xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"
require "$binary" xdotool import convert awk
start_xvfb $screen_w $screen_h

scale=1 win_x=0 win_y=0 shot=
# A logical position on the device: the nearest device pixel edge, halves upwards, as the widget
# system places a widget's pixels.
dev() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
line_width() { awk -v s="$scale" 'BEGIN { w = int(s + 0.5); printf "%d", w < 1 ? 1 : w }'; }
colour() { # device x y (window-relative) -> RRGGBB
    convert "$shot" -depth 8 -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}
# The caption strip's fill shows once the first frame is on the screen.
painted() {
    import -window root "$tmp/root.png" 2>>"$tmp/import.log" &&
        convert "$tmp/root.png" -crop "${WIDTH}x${HEIGHT}+${win_x}+${win_y}" +repage "$shot" &&
        [[ $(colour "$(dev 40)" "$(dev 13)") == 9D9D85 ]]
}

# A line on an element's edge, walked from its outermost pixel inward: `width` pixels of the
# colour, and neither the pixel before it nor the one after it in that colour.
check_line() { # what x y dx dy colour
    local what=$1 x=$2 y=$3 dx=$4 dy=$5 want=$6 w seen=() i ok=1
    w=$(line_width)
    for ((i = -1; i <= w; ++i)); do
        seen+=("$(colour $((x + i * dx)) $((y + i * dy)))")
    done
    for ((i = 1; i <= w; ++i)); do
        [[ ${seen[i]} == "$want" ]] || ok=0
    done
    [[ ${seen[0]} != "$want" && ${seen[w + 1]} != "$want" ]] || ok=0
    if ((ok)); then
        pass "$scale: $what is $w px of #$want"
    else
        fail "$scale: $what at $x,$y from the outside in: ${seen[*]} (want $w px of #$want)"
    fi
}

# A square of one-line edges with its top left at device x y: each edge at its middle, and the
# four corner pixels in the frame's colour.
check_square() { # what x y side colour
    local what=$1 x=$2 y=$3 side=$4 want=$5 mid=$(($4 / 2)) last=$(($4 - 1)) corners=
    check_line "$what's left edge" "$x" $((y + mid)) 1 0 "$want"
    check_line "$what's right edge" $((x + last)) $((y + mid)) -1 0 "$want"
    check_line "$what's top edge" $((x + mid)) "$y" 0 1 "$want"
    check_line "$what's bottom edge" $((x + mid)) $((y + last)) 0 -1 "$want"
    for corner in "$x $y" "$((x + last)) $y" "$x $((y + last))" "$((x + last)) $((y + last))"; do
        # shellcheck disable=SC2086
        corners+="$(colour $corner) "
    done
    if [[ $corners == "$want $want $want $want " ]]; then
        pass "$scale: $what's four corners are whole"
    else
        fail "$scale: $what's corners are $corners(want #$want)"
    fi
}

for scale in "${scales[@]}"; do
    shot="$tmp/window-$scale.png"
    QT_SCALE_FACTOR=$scale "$binary" >"$tmp/run-$scale.log" 2>&1 &
    app_pid=$!
    window=
    if ! poll 20 window_or_gone || [[ -z $window ]]; then
        fail "$scale: the window did not show (log: $tmp/run-$scale.log)"
        stop_app
        continue
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y
    want_w=$(dev 709) want_h=$(dev 588)
    if ((WIDTH == want_w && HEIGHT == want_h)); then
        pass "$scale: the window is $WIDTH x $HEIGHT device pixels"
    else
        fail "$scale: the window is $WIDTH x $HEIGHT, expected $want_w x $want_h"
    fi
    if ! poll 10 painted; then
        fail "$scale: the caption strip was not painted"
        stop_app
        continue
    fi

    check_line "the page frame's top line" "$(dev $probe_x)" "$(dev $page_top)" 0 1 000000
    check_line "the status bar's top line" "$(dev $probe_x)" "$(dev $status_top)" 0 1 C0C0A8
    check_square "the first done box" "$(dev $box_x)" "$(dev $box_y)" "$(dev $box_side)" 707070
    # The expand button is one pixel wider where its minus could not stand centred otherwise.
    side=$(dev $button_side)
    if (((side - $(line_width)) % 2)); then
        side=$((side + 1))
    fi
    check_square "the first expand button" "$(dev $button_x)" "$(dev $button_y)" "$side" 808080
    stop_app
done
finish
