#!/usr/bin/env bash
# The real program on a Wayland compositor (weston, headless, Qt's wayland platform): its window
# shows with the program's name as application id and the form's caption as title, it stays up
# once the compositor has shown its first frame, and SIGTERM ends it with exit code 0.
#
# The protocol log of the program (WAYLAND_DEBUG) tells what the window asked of the compositor.
#
# Then on weston nested in an Xvfb X server, whose pointer xdotool drives and whose picture
# import reads: the toolbar dragged out by its grip floats, its caption moves it by the
# compositor's own move, its grip drops it back on its strip, and the window is then pixel for
# pixel as before; the floating toolbar's window menu (Alt+Space, "Andocken") docks it too; and a
# message box keeps its whole caption.
#
# usage: run_wayland.sh <zarvel binary>
set -u

binary=${1:?usage: run_wayland.sh <zarvel binary>}

run_name=wayland
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
weston_pid=
xvfb_pid=
app_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-wayland.XXXXXX")

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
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
kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
weston_pid=

# --- nested: the floating toolbar under the compositor's own move ---
for tool in Xvfb xdotool import convert compare python3; do
    if ! command -v "$tool" >/dev/null; then
        fail "$tool is not installed (tools/setup-debian.sh)"
        finish
    fi
done
find_run() { /usr/bin/python3 "$(dirname "$0")/find_run.py" "$@"; }
readonly screen_w=1280 screen_h=1024 form_w=709 form_h=588
# The toolbar: at 10,57 in the window, 299 x 33, its grip the first 9 pixels; floating, its window
# is 299 wide, its top row the caption frame's colour, the toolbar 14 pixels below.
readonly bar_x=10 bar_y=57 bar_w=299 grip_dx=4 grip_dy=16 caption_h=14
readonly status_x=4 status_top=561 status_w=701 status_h=19
readonly edit_x=62 edit_y=73 # the Edit button, in the window
readonly background=336699

Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
if ! poll 10 grep -qs '[0-9]' "$tmp/display"; then
    fail "Xvfb did not start"
    finish
fi
export DISPLAY=":$(tr -dc '0-9' <"$tmp/display")"
cat >"$tmp/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff$background
INI
socket=zarvel-nested
weston --config="$tmp/weston.ini" --backend=x11-backend.so --use-pixman --width=$screen_w \
    --height=$screen_h --socket="$socket" >"$tmp/weston-nested.log" 2>&1 &
weston_pid=$!
if ! poll 10 test -S "$XDG_RUNTIME_DIR/$socket"; then
    fail "nested weston did not start"
    sed 's/^/    /' "$tmp/weston-nested.log"
    finish
fi
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$binary" >"$tmp/nested.log" 2>&1 &
app_pid=$!

shot=$tmp/screen.png
win_x= win_y= float_x= float_y=
# The window's first row is its caption frame, 709 pixels of #AECAF0.
found_window() {
    import -window root "$shot" 2>>"$tmp/import.log" || return 1
    read -r win_x win_y < <(find_run "$shot" AECAF0 $form_w) && [[ -n $win_x ]]
}
found_floating() {
    import -window root "$shot" 2>>"$tmp/import.log" || return 1
    read -r float_x float_y < <(find_run "$shot" AEB0B4 $bar_w) && [[ -n $float_x ]]
}
no_floating() { import -window root "$shot" 2>>"$tmp/import.log" && ! find_run "$shot" AEB0B4 $bar_w >/dev/null; }
crop_window() { convert "$shot" -crop "${form_w}x${form_h}+${win_x}+${win_y}" +repage "$1"; }
as_at_start() {
    import -window root "$shot" 2>>"$tmp/import.log" && crop_window "$tmp/now.png" &&
        [[ $(compare -metric AE "$tmp/now.png" "$tmp/start.png" null: 2>&1) == 0 ]]
}
# The compositor follows the X pointer by its steps, not its place: a move far to the top left
# pins its pointer at 0,0, and from there the X pointer's places are the compositor's.
xdotool mousemove 640 512 && xdotool mousemove 0 0
# A drag in steps, as a hand makes it, so that every client sees the motion.
drag() { # from_x from_y to_x to_y
    local i
    xdotool mousemove "$1" "$2" && xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
        sleep 0.05
    done
    xdotool mouseup 1
    # The pointer leaves the windows, so no hover shows in the pictures.
    xdotool mousemove 0 0
}

if ! poll 20 found_window; then
    fail "the window did not show on the nested compositor"
    sed 's/^/    /' "$tmp/nested.log"
    finish
fi
# Its first frame may still be on its way: the picture must hold still.
crop_window "$tmp/start.png"
poll 5 as_at_start
crop_window "$tmp/start.png"
pass "the window shows on the nested compositor at $win_x,$win_y"
# The status bar's text, in this platform's tooltip font, keeps off the bar's bottom frame row.
frame_row=$(convert "$tmp/start.png" -crop "${status_w}x1+${status_x}+$((status_top + status_h - 1))" +repage \
    -format '%k %[hex:p{0,0}]' info:)
if [[ $frame_row == "1 C0C0A8"* ]]; then
    pass "the status bar's bottom frame row is #C0C0A8 alone, no text on it"
else
    fail "the status bar's bottom frame row holds $frame_row (colours, first) (picture: $tmp/start.png)"
fi

grip_x=$((win_x + bar_x + grip_dx)) grip_y=$((win_y + bar_y + grip_dy))
drag $grip_x $grip_y $grip_x $((win_y + form_h - 150))
if poll 10 found_floating; then
    pass "the toolbar dragged off its strip floats, at $float_x,$float_y"
else
    fail "the toolbar did not float (screenshot: $shot)"
    finish
fi

# Its caption moves it: the compositor's move, the window following the pointer.
from_x=$float_x from_y=$float_y
caption_x=$((float_x + 60)) caption_y=$((float_y + caption_h / 2))
to_x=$((float_x > screen_w / 2 ? float_x - 200 : float_x + 200))
to_y=$((float_y > screen_h / 2 ? float_y - 100 : float_y + 100))
drag $caption_x $caption_y $((caption_x + to_x - from_x)) $((caption_y + to_y - from_y))
moved() { found_floating && ((float_x == to_x && float_y == to_y)); }
if poll 10 moved; then
    pass "its caption moved the floating toolbar from $from_x,$from_y to $to_x,$to_y"
else
    fail "the floating toolbar is at ${float_x:-?},${float_y:-?} after the move, expected $to_x,$to_y"
fi

# Its grip dropped on the strip docks it; the window is as it was.
drag $((float_x + grip_dx)) $((float_y + caption_h + grip_dy)) $((win_x + 400)) $((win_y + bar_y + 10))
if poll 10 no_floating && poll 10 as_at_start; then
    pass "the toolbar dropped on its strip docks, and the window is pixel for pixel as at the start"
else
    crop_window "$tmp/now.png"
    fail "after the drop the window differs from its start in $(compare -metric AE "$tmp/now.png" "$tmp/start.png" null: 2>&1) pixels ($tmp/now.png)"
fi

# The keyboard's way back: the floating window's own menu.
drag $grip_x $grip_y $grip_x $((win_y + form_h - 150))
if poll 10 found_floating; then
    # The menu opens over the toolbar's grip, which nothing else repaints.
    spot_x=$((float_x + 4)) spot_y=$((float_y + caption_h + 6))
    spot() { convert "$1" -format "%[hex:p{$spot_x,$spot_y}]" info: | cut -c1-6; }
    import -window root "$tmp/before-menu.png" 2>>"$tmp/import.log"
    menu_shown() {
        import -window root "$shot" 2>>"$tmp/import.log" && [[ $(spot "$shot") != "$(spot "$tmp/before-menu.png")" ]]
    }
    # A click gives it the keyboard. On a loaded machine the key may still reach the window the
    # keyboard had before; then the click and the key are given again.
    for attempt in 1 2 3; do
        xdotool mousemove $((float_x + 60)) $((float_y + caption_h / 2)) click 1
        xdotool mousemove 0 0
        xdotool key alt+space
        poll 3 menu_shown && break
    done
    menu_shown || fail "Alt+Space showed no menu in the floating toolbar"
    xdotool key Return
    if poll 10 no_floating && poll 10 as_at_start; then
        pass "Alt+Space and Return (Andocken) in the floating toolbar dock it"
    else
        fail "the floating toolbar's window menu did not dock it (screenshot: $shot)"
    fi
else
    fail "the toolbar did not float a second time"
fi

# Edit's box, as narrow as its short text would make it, keeps its whole caption: the program
# draws the caption here, the compositor offering none.
import -window root "$tmp/before-box.png" 2>>"$tmp/import.log"
xdotool mousemove $((win_x + edit_x)) $((win_y + edit_y)) click 1
xdotool mousemove 0 0
box_found() {
    import -window root "$shot" 2>>"$tmp/import.log" || return 1
    caption=$(/usr/bin/python3 "$(dirname "$0")/caption_fits.py" "$shot" "$tmp/before-box.png")
    caption_code=$?
    ((caption_code != 2))
}
if poll 10 box_found; then
    if ((caption_code == 0)); then
        pass "Edit's box shows its whole caption ($caption)"
    else
        fail "Edit's box cuts its caption ($caption; screenshot: $shot)"
    fi
    xdotool key Return
    poll 10 as_at_start || fail "Return did not close Edit's box"
else
    fail "Edit's box did not show (screenshot: $shot)"
fi

kill -TERM "$app_pid"
if poll 5 app_gone; then
    wait "$app_pid"
    app_pid=
else
    fail "SIGTERM on the nested compositor: the program still runs after 5 s"
fi
finish
