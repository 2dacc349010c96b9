#!/usr/bin/env bash
# End-to-end run of the real program on a real X server (Xvfb, xcb platform, no window manager):
# the window's size and place, the colours of its frame as a user sees them, the list and the
# toolbar commands under real clicks, the floating toolbar, and the ways out.
#
# usage: run_e2e.sh <zarvel binary> <screenshot path>
# The start-up window must equal <screenshot path> pixel for pixel; with ZARVEL_UPDATE_SCREENSHOT=1
# the window's screenshot is copied there instead. Screenshots stay in a temporary folder, which is
# kept (and named) when a check fails.
set -u

binary=${1:?usage: run_e2e.sh <zarvel binary> <screenshot path>}
screenshot_target=${2:?usage: run_e2e.sh <zarvel binary> <screenshot path>}

readonly screen_w=1280 screen_h=1024
readonly form_w=709 form_h=588
# Window-relative points, from the window's layout (page at 4,53; dock strip at 3,3 on the page,
# toolbar at 3,1 in the strip; Exit button at 96,2 on the toolbar, 29 x 29).
readonly caption_x=40 caption_y=13         # caption strip, left of the title, no button near
readonly band_x=600 band_y=55              # page top band, between the page frame and the dock strip
readonly band2_x=702 band2_y=60            # page top band, right of the dock strip
readonly exit_x=$((4 + 3 + 3 + 96 + 14)) exit_y=$((53 + 3 + 1 + 2 + 14))
readonly close_x=$((form_w - 6 - 8)) close_y=$((4 + 8))

run_name=e2e
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
# shellcheck source=xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"
require "$binary" xdotool xprop import convert
start_xvfb $screen_w $screen_h
unset QT_SCALE_FACTOR

app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }

# Starts the program and waits for its window; fails (returns 1) when it does not show.
start_app() {
    local log=$1
    "$binary" >"$log" 2>&1 &
    app_pid=$!
    window=
    if ! poll 20 window_or_gone; then
        fail "the window 'Form1' did not appear within 20 s (log: $log)"
        stop_app
        return 1
    fi
    if [[ -z $window ]]; then
        wait "$app_pid"
        fail "the program ended with code $? before its window showed (log: $log)"
        app_pid=
        sed 's/^/    /' "$log"
        return 1
    fi
}

# Passes when the program ends with code 0 within a few seconds.
await_exit() {
    local what=$1 code
    if ! poll 10 app_gone; then
        fail "$what: the program still runs after 10 s"
        stop_app
        return
    fi
    wait "$app_pid"
    code=$?
    app_pid=
    if ((code == 0)); then
        pass "$what ends the program with exit code 0"
    else
        fail "$what: exit code $code"
    fi
}

pixel() { # file x y -> RRGGBB
    convert "$1" -depth 8 -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

win_x=0 win_y=0
shoot() { import -window root "$tmp/root.png" 2>>"$tmp/import.log"; }
caption_painted() {
    shoot && [[ $(pixel "$tmp/root.png" $((win_x + caption_x)) $((win_y + caption_y))) == 9D9D85 ]]
}

expect_colour() { # what x y expected
    local got
    got=$(pixel "$tmp/root.png" $((win_x + $2)) $((win_y + $3)))
    if [[ $got == "$4" ]]; then
        pass "$1 at $2,$3 is #$4"
    else
        fail "$1 at $2,$3 is #$got, expected #$4"
    fi
}

click() { # window-relative x y
    xdotool mousemove --sync $((win_x + $1)) $((win_y + $2)) click 1
}

# --- first run: geometry, colours, Exit button ---
if start_app "$tmp/run1.log"; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y
    if ((WIDTH == form_w && HEIGHT == form_h)); then
        pass "the window is ${form_w} x ${form_h}"
    else
        fail "the window is ${WIDTH} x ${HEIGHT}, expected ${form_w} x ${form_h}"
    fi
    want_x=$(((screen_w - form_w) / 2)) want_y=$(((screen_h - form_h) / 2))
    if ((X == want_x && Y == want_y)); then
        pass "the window is centred at $X,$Y"
    else
        fail "the window is at $X,$Y, expected $want_x,$want_y"
    fi

    # The first frame may still be on its way: wait for the caption strip, then read the rest.
    poll 10 caption_painted
    expect_colour "caption strip" $caption_x $caption_y 9D9D85
    expect_colour "page top band" $band_x $band_y E8E6D2
    expect_colour "page top band" $band2_x $band2_y E8E6D2

    convert "$tmp/root.png" -crop "${form_w}x${form_h}+${win_x}+${win_y}" +repage "$tmp/window.png"
    if [[ ${ZARVEL_UPDATE_SCREENSHOT:-0} == 1 ]]; then
        mkdir -p "$(dirname "$screenshot_target")"
        cp "$tmp/window.png" "$screenshot_target" && echo "e2e: screenshot written to $screenshot_target"
    else
        # The start-up window is the README's picture, pixel for pixel: a change to what it shows
        # is a change to make on purpose (ZARVEL_UPDATE_SCREENSHOT=1 writes the new one).
        differing=$(compare -metric AE "$tmp/window.png" "$screenshot_target" null: 2>&1)
        if [[ $differing == 0 ]]; then
            pass "the start-up window equals the README's screenshot"
        else
            fail "the start-up window differs from the README's screenshot in $differing pixels"
        fi
    fi

    # The desktop groups and labels the program's windows by their class, not by their title.
    wm_class=$(xprop -id "$window" WM_CLASS 2>&1)
    if [[ $wm_class == 'WM_CLASS(STRING) = "zarvel", "zarvel"' ]]; then
        pass "the window's class is zarvel"
    else
        fail "the window's class: $wm_class"
    fi

    click $exit_x $exit_y
    await_exit "a click on Exit"
fi

# --- second run: the close caption button ---
if start_app "$tmp/run2.log"; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y
    poll 10 caption_painted
    click $close_x $close_y
    await_exit "a click on the close caption button"
fi

# --- third run: the module list answers real clicks ---
# Window-relative places from the list's box (13,85 on the page, 1-px frame, 20-px header, a
# 34-px group row, then 20-px rows; "Fortschritt" spans list x 280 to 379) and the status bar
# (page y 508, panel 1 from x 350).
readonly list_x=$((4 + 13 + 1)) list_rows_y=$((53 + 85 + 1 + 20))
readonly aufgaben_x=$((list_x + 100)) aufgaben_y=$((list_rows_y + 34 + 3 * 20 + 34 + 20 + 10))
readonly progress_header_x=$((list_x + 330)) progress_header_y=$((53 + 85 + 1 + 10))
readonly bar_x=$((list_x + 285))
readonly panel1_x=$((4 + 350 + 5)) panel1_y=$((53 + 508 + 2))

panel1_crop() {
    convert "$tmp/root.png" -crop "340x15+$((win_x + panel1_x))+$((win_y + panel1_y))" +repage "$1"
}
panel1_changed() {
    shoot && panel1_crop "$tmp/panel1-after.png" &&
        [[ $(compare -metric AE "$tmp/panel1-before.png" "$tmp/panel1-after.png" null: 2>&1) != 0 ]]
}
bar_colour() { # x y -> green, yellow, red or other
    local hex r g b
    hex=$(pixel "$tmp/root.png" $((win_x + $1)) $((win_y + $2)))
    r=$((16#${hex:0:2})) g=$((16#${hex:2:2})) b=$((16#${hex:4:2}))
    if ((r < 80 && g > 200 && b < 80)); then echo green
    elif ((r > 200 && g > 200 && b < 80)); then echo yellow
    elif ((r > 200 && g < 80 && b < 80)); then echo red
    else echo "other#$hex"; fi
}
first_group_bars() { # the bar colour at the middle of each row of the first group
    local i out=
    for i in 0 1 2; do out+="$(bar_colour $bar_x $((list_rows_y + 34 + i * 20 + 9))) "; done
    echo "${out% }"
}
bars_sorted() { shoot && [[ $(first_group_bars) == "green yellow red" ]]; }

if start_app "$tmp/run3.log"; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y
    poll 10 caption_painted
    panel1_crop "$tmp/panel1-before.png"
    bars=$(first_group_bars)
    if [[ $bars == "yellow green red" ]]; then
        pass "the first group's bars read $bars at start-up"
    else
        fail "the first group's bars read '$bars' at start-up, expected 'yellow green red'"
    fi

    click $aufgaben_x $aufgaben_y
    if poll 10 panel1_changed; then
        pass "a click on 'Aufgabenmodul' changes status panel 1"
    else
        fail "status panel 1 did not change after a click on 'Aufgabenmodul' (screenshot: $tmp/root.png)"
    fi

    click $progress_header_x $progress_header_y
    if poll 10 bars_sorted; then
        pass "a click on the 'Fortschritt' header orders the first group by progress"
    else
        fail "after a click on 'Fortschritt' the first group's bars read '$(first_group_bars)', expected 'green yellow red'"
    fi

    click $exit_x $exit_y
    await_exit "a click on Exit after using the list"
fi
# --- end of the third run ---

# --- fourth run: asked to end from outside ---
# SIGTERM, as a session manager or `kill` sends it, ends the program as Exit does.
if start_app "$tmp/run4.log"; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y
    poll 10 caption_painted
    kill -TERM "$app_pid"
    await_exit "SIGTERM"
fi

# --- fifth run: the toolbar floats off the dock strip and docks again ---
# The grip is the toolbar's left end (toolbar at 3,1 in the strip). Dragged 150 px right and
# 300 px down, the toolbar floats in a tool window of the program's own, its grabbed point under
# the mouse and its caption strip (14 px, #9D9D85) above it; dragged back, it docks where it was.
readonly grip_x=$((4 + 3 + 3 + 4)) grip_y=$((53 + 3 + 1 + 16))
readonly float_dx=150 float_dy=300
readonly bar_probe_x=$((4 + 3 + 3 + 150)) bar_probe_y=$((53 + 3 + 1 + 5)) # on the toolbar's face

near() { # RRGGBB RRGGBB tolerance
    local a=$1 b=$2 i d
    for i in 0 2 4; do
        d=$((16#${a:i:2} - 16#${b:i:2}))
        ((d < 0)) && d=$((-d))
        ((d > $3)) && return 1
    done
    return 0
}
expect_near() { # what x y expected tolerance
    local got
    got=$(pixel "$tmp/root.png" $((win_x + $2)) $((win_y + $3)))
    if near "$got" "$4" "$5"; then
        pass "$1 at $2,$3 is #$got (about #$4)"
    else
        fail "$1 at $2,$3 is #$got, expected about #$4"
    fi
}
drag() { # window-relative from x y to x y, in steps, with the left button held
    local i
    xdotool mousemove --sync $((win_x + $1)) $((win_y + $2)) mousedown 1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove --sync $((win_x + $1 + ($3 - $1) * i / 6)) $((win_y + $2 + ($4 - $2) * i / 6))
    done
    xdotool mouseup 1
}
# The dock strip's gradient 150 px in, and the toolbar's face 5 px below its top.
readonly strip_colour=E8E8DA bar_face_colour=F1F0E9
floating_caption_at() { # window-relative point of the floating window's caption strip
    shoot && [[ $(pixel "$tmp/root.png" $((win_x + $1)) $((win_y + $2))) == 9D9D85 ]]
}
toolbar_home() {
    shoot && near "$(pixel "$tmp/root.png" $((win_x + bar_probe_x)) $((win_y + bar_probe_y)))" $bar_face_colour 4
}

if start_app "$tmp/run5.log"; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y
    poll 10 caption_painted
    to_x=$((grip_x + float_dx)) to_y=$((grip_y + float_dy))
    drag $grip_x $grip_y $to_x $to_y
    # The floating window's caption: 14 px above the toolbar, whose grip point (4,16) is at to.
    caption_probe_x=$((to_x - 4 + 100)) caption_probe_y=$((to_y - 16 - 7))
    if poll 10 floating_caption_at $caption_probe_x $caption_probe_y; then
        pass "the dragged toolbar floats in its own window at the mouse"
    else
        fail "no floating toolbar window at the mouse"
    fi
    cp "$tmp/root.png" "$tmp/floating.png"
    expect_near "floating toolbar's face" $((to_x - 4 + 150)) $((to_y - 16 + 5)) $bar_face_colour 4
    expect_near "dock strip where the toolbar stood" $bar_probe_x $bar_probe_y $strip_colour 3

    drag $to_x $to_y $grip_x $grip_y
    if poll 10 toolbar_home; then
        pass "the toolbar dragged back docks where it was"
    else
        fail "the toolbar did not dock again (screenshot: $tmp/root.png)"
    fi
    if shoot && ! floating_caption_at $caption_probe_x $caption_probe_y; then
        pass "the floating window is gone"
    else
        fail "the floating window still shows"
    fi
    # Exit on the docked-again toolbar still ends the program.
    click $exit_x $exit_y
    await_exit "a click on Exit after docking the toolbar again"
fi
# --- end of the floating toolbar run ---

# --- sixth run: the toolbar commands, as a user gives them ---
# Toolbar buttons from the toolbar's layout (toolbar at 10,57 in the window; New at 9, Edit at 38,
# Check at 62, 2 px down; New 29, Edit and Check 24 px wide). List columns from the list's left:
# "Module" 200, "Gestartet" 80, "Fortschritt" 100, "Fertig bis" 100, then "Fertig?", whose 15 x 15
# box sits 2 px into its cell and is centred in the 20-px row. The list is 685 px wide in all.
readonly new_x=$((10 + 9 + 14)) edit_x=$((10 + 38 + 12)) check_x=$((10 + 62 + 12)) tool_y=$((57 + 2 + 14))
readonly done_box_x=$((list_x + 200 + 80 + 100 + 100 + 2)) aufgaben_top=$((list_rows_y + 34 + 3 * 20 + 34 + 20))
readonly glavo_x=$((list_x + 30)) glavo_y=$((list_rows_y + 17))
readonly adressbuch_x=$((list_x + 100)) adressbuch_y=$((list_rows_y + 34 + 10))
readonly second_line_y=$((list_rows_y + 34 + 3 * 20 + 33)) # the last of the group row's two line rows
readonly count_x=$((list_x + 640)) count_w=$((685 - 2 - 640))
readonly line_x=$((list_x + 300))
readonly title='Fendrik - Arbeiten mit Talvor Komponenten'

dark_in() { # x y w h (window-relative) -> how many pixels of the last shot are dark
    convert "$tmp/root.png" -crop "${3}x${4}+$((win_x + $1))+$((win_y + $2))" +repage \
        -colorspace Gray -threshold 40% -negate -format '%[fx:round(mean*w*h)]' info:
}
aufgaben_box_dark() { dark_in $((done_box_x + 3)) $((aufgaben_top + 2 + 3)) 9 9; }
aufgaben_ticked() { shoot && (($(aufgaben_box_dark) > 4)); }
count_crop() { convert "$tmp/root.png" -crop "${count_w}x34+$((win_x + count_x))+$((win_y + list_rows_y))" +repage "$1"; }
count_changed() {
    shoot && count_crop "$tmp/count-after.png" &&
        [[ $(compare -metric AE "$tmp/count-before.png" "$tmp/count-after.png" null: 2>&1) != 0 ]]
}
line_at() { [[ $(pixel "$tmp/root.png" $((win_x + line_x)) $((win_y + $1))) == 7BA4E0 ]]; }
group_selected() { shoot && [[ $(pixel "$tmp/root.png" $((win_x + line_x)) $((win_y + glavo_y))) != FFFFFF ]]; }
second_line_moved() { shoot && line_at $((second_line_y + 20)) && ! line_at $second_line_y; }
edit_box_shown() { xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; }
edit_box_gone() { ! edit_box_shown; }

if start_app "$tmp/run6.log"; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y
    poll 10 caption_painted
    panel1_crop "$tmp/panel1-before.png"

    # The typical event: a click on "Aufgabenmodul" of "Norvik.Sendra Plus", then Check.
    click $aufgaben_x $aufgaben_y
    poll 10 panel1_changed
    before=$(aufgaben_box_dark)
    click $check_x $tool_y
    if poll 10 aufgaben_ticked && ((before <= 4)); then
        pass "Check ticks the box of 'Aufgabenmodul' ($before dark pixels inside before, $(aufgaben_box_dark) after)"
    else
        fail "after Check the box of 'Aufgabenmodul' has $(aufgaben_box_dark) dark pixels inside, $before before (screenshot: $tmp/root.png)"
    fi

    # New on "Norvik.Glavo 2009": a fourth row pushes the second group down by one row.
    click $glavo_x $glavo_y
    poll 10 group_selected # drawn in the highlight colour, its count too
    count_crop "$tmp/count-before.png"
    if line_at $second_line_y && ! line_at $((second_line_y + 20)); then
        pass "the second group row's line is at y $second_line_y before New"
    else
        fail "the second group row's line is not at y $second_line_y before New (screenshot: $tmp/root.png)"
    fi
    click $new_x $tool_y
    if poll 10 second_line_moved; then
        pass "New on 'Norvik.Glavo 2009' moves the second group row down by 20 px"
    else
        fail "after New the second group row's line is not at y $((second_line_y + 20)) (screenshot: $tmp/root.png)"
    fi
    if poll 10 count_changed; then
        pass "New changes the count of 'Norvik.Glavo 2009'"
    else
        fail "the count of 'Norvik.Glavo 2009' looks the same after New (screenshot: $tmp/root.png)"
    fi

    # Edit on a module row shows its name in a box under the application title; Return closes it.
    click $adressbuch_x $adressbuch_y
    click $edit_x $tool_y
    if poll 10 edit_box_shown; then
        pass "Edit opens a window titled '$title'"
        xdotool key Return
        if poll 10 edit_box_gone; then
            pass "Return closes the Edit box"
        else
            fail "the Edit box is still open after Return"
        fi
    else
        fail "no window titled '$title' after Edit"
    fi

    click $exit_x $exit_y
    await_exit "a click on Exit after the commands"
fi
# --- end of the sixth run ---

# --- seventh run: the whole window under fire ---
# Random clicks, double and right clicks, drags and keys on the whole window: the caption strip and
# its buttons (a drag moves the window, a right click opens the window menu), the toolbar's grip (a
# drag floats the toolbar), Exit, and every other window the program shows meanwhile (the floating
# toolbar, the window menu, a message box). An action that ends the program with code 0 (Exit,
# the close button, the menu's Close) is one a user may take: the program is started again and the
# fire goes on. Any other exit code, and any sanitizer report in any run's log, fails. At the end
# the program must answer a click on the preview switch and end through Exit with code 0.
# ZARVEL_E2E_FIRE_SEED replays a run, ZARVEL_E2E_FIRE_ACTIONS sets its size; ZARVEL_E2E_FIRE_SECONDS
# only guards against a hang, and the run fails when it is reached.
readonly fire_seed=${ZARVEL_E2E_FIRE_SEED:-2008}
readonly fire_actions=${ZARVEL_E2E_FIRE_ACTIONS:-3000} fire_seconds=${ZARVEL_E2E_FIRE_SECONDS:-75}
readonly fire_chain=20 # actions per xdotool call; the program's end is looked for between calls
readonly caption_h=27  # the pager's caption strip, its buttons inside
# The preview switch: 150 x 20 at 135,2 on the toolbar; the toolbar docks at 10,57 in the window.
readonly preview_left=$((4 + 3 + 3 + 135)) preview_top=$((53 + 3 + 1 + 2))
# The floating toolbar's window: the toolbar (299 x 33) under a 14-px caption, a 10-px close
# button 2 px from its top right corner.
readonly floating_w=299 floating_h=$((14 + 33))
readonly fire_keys=(Up Down Left Right Home End Page_Up Page_Down space Return Escape Tab
    a b d e f g m p r s z A F P Z 1 0 alt+space alt+F4 shift+F10 Menu)

win_w=$form_w win_h=$form_h
others=()
# Reads where the program's windows are now: the main window into win_x/y/w/h, each other
# visible one as "x y w h" into others. A main window pushed off the screen is put back.
fire_windows() {
    local id
    others=()
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        if [[ $id == "$window" ]]; then
            win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
        elif ((WIDTH > 0 && HEIGHT > 0)); then
            others+=("$X $Y $WIDTH $HEIGHT")
            if ((WIDTH == floating_w && HEIGHT == floating_h)); then
                seen_floating=$((seen_floating + 1))
            else
                seen_other=$((seen_other + 1))
            fi
        fi
    done
    if ((win_x < 0 || win_y < 0 || win_x + win_w > screen_w || win_y + win_h > screen_h)); then
        win_x=$(((screen_w - win_w) / 2)) win_y=$(((screen_h - win_h) / 2))
        ((win_x < 0)) && win_x=0
        ((win_y < 0)) && win_y=0
        xdotool windowmove "$window" $win_x $win_y 2>/dev/null
        poll 5 window_at $win_x $win_y $win_w $win_h
        ((moved_back++))
    fi
}
# Sets px py to a random point on the screen the fire aims at, most often the main window.
fire_point() {
    local zone=$((RANDOM % 1000)) ox oy ow oh
    if ((zone < 150 && ${#others[@]} > 0)); then
        read -r ox oy ow oh <<<"${others[RANDOM % ${#others[@]}]}"
        px=$((ox + RANDOM % ow)) py=$((oy + RANDOM % oh))
        aimed_at_others=$((aimed_at_others + 1))
    elif ((zone < 300)); then # the caption strip and its buttons
        px=$((win_x + RANDOM % win_w)) py=$((win_y + RANDOM % caption_h))
    elif ((zone < 340)); then # the toolbar's grip
        px=$((win_x + 10 + RANDOM % 8)) py=$((win_y + 57 + RANDOM % 33))
    elif ((zone < 343)); then # Exit
        px=$((win_x + exit_x - 12 + RANDOM % 25)) py=$((win_y + exit_y - 12 + RANDOM % 25))
    else
        px=$((win_x + RANDOM % win_w)) py=$((win_y + RANDOM % win_h))
    fi
}
preview_crop() {
    convert "$tmp/root.png" -crop "150x20+$((win_x + preview_left))+$((win_y + preview_top))" +repage "$1"
}
preview_changed() {
    shoot && preview_crop "$tmp/preview-after.png" &&
        [[ $(compare -metric AE "$tmp/preview-before.png" "$tmp/preview-after.png" null: 2>&1) != 0 ]]
}
# Closes the program's message boxes (Edit shows one): the pointer over the box, Escape.
close_boxes() {
    local box i
    for i in 1 2 3 4 5; do
        box=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
        [[ -z $box ]] && return 0
        eval "$(xdotool getwindowgeometry --shell "$box")"
        xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + 5)) key Escape
        sleep 0.2
    done
}
window_at() { # x y w h
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ((X == $1 && Y == $2 && WIDTH == $3 && HEIGHT == $4))
}
# Brings the window back to where the checks after the fire expect it: menus closed, a move or
# resize from the window menu ended, the toolbar docked, the window at its size and centred.
settle_window() {
    local other ox oy ow oh
    fire_windows
    for other in "${others[@]}"; do # menus close on Escape
        read -r ox oy ow oh <<<"$other"
        xdotool mousemove --sync $((ox + ow / 2)) $((oy + oh / 2)) key Escape 2>/dev/null
    done
    # A click on the page's top band does nothing, and ends a move or resize the menu began.
    xdotool mousemove --sync $((win_x + band_x)) $((win_y + band_y)) click 1
    close_boxes
    fire_windows
    for other in "${others[@]}"; do
        read -r ox oy ow oh <<<"$other"
        ((ow == floating_w && oh == floating_h)) &&
            xdotool mousemove --sync $((ox + ow - 7)) $((oy + 7)) click 1
    done
    win_x=$(((screen_w - form_w) / 2)) win_y=$(((screen_h - form_h) / 2))
    xdotool windowsize "$window" $form_w $form_h windowmove "$window" $win_x $win_y 2>/dev/null
    poll 10 window_at $win_x $win_y $form_w $form_h
    win_w=$form_w win_h=$form_h
    poll 10 caption_painted
}

fire_runs=1 fire_logs=("$tmp/fire1.log")
# The program has ended under fire: with code 0 it is started again (returns 0), otherwise the
# run fails (returns 1).
fire_restart() {
    local code
    wait "$app_pid"
    code=$?
    app_pid=
    if ((code != 0)); then
        fail "the program ended under fire with code $code after $done_actions actions (log: ${fire_logs[-1]})"
        sed 's/^/    /' "${fire_logs[-1]}" | head -n 40
        return 1
    fi
    fire_runs=$((fire_runs + 1))
    fire_logs+=("$tmp/fire$fire_runs.log")
    start_app "${fire_logs[-1]}" || return 1
    fire_windows
    poll 10 caption_painted
}

moved_back=0 aimed_at_others=0 seen_floating=0 seen_other=0 rounds=0
if start_app "${fire_logs[0]}"; then
    eval "$(xdotool getwindowgeometry --shell "$window")"
    win_x=$X win_y=$Y
    poll 10 caption_painted
    echo "e2e: the whole window under fire, seed $fire_seed (set ZARVEL_E2E_FIRE_SEED to replay)"
    RANDOM=$fire_seed
    done_actions=0 fire_ok=1
    fire_deadline=$((SECONDS + fire_seconds))
    while ((done_actions < fire_actions)); do
        if ((SECONDS >= fire_deadline)); then
            fail "the fire did not finish within $fire_seconds s ($done_actions of $fire_actions actions)"
            fire_ok=0
            break
        fi
        fire_windows
        rounds=$((rounds + 1))
        chain=()
        for ((i = 0; i < fire_chain; i++)); do
            fire_point
            chain+=(mousemove $px $py)
            kind=$((RANDOM % 100))
            # Presses and releases of their own: xdotool's click waits 100 ms after each.
            if ((kind < 40)); then
                chain+=(mousedown 1 mouseup 1)
            elif ((kind < 50)); then
                chain+=(mousedown 3 mouseup 3)
            elif ((kind < 60)); then
                chain+=(mousedown 1 mouseup 1 mousedown 1 mouseup 1)
            elif ((kind < 75)); then
                from_x=$px from_y=$py
                fire_point
                chain+=(mousedown 1 mousemove $(((from_x + px) / 2)) $(((from_y + py) / 2)))
                chain+=(mousemove $px $py mouseup 1)
            else
                chain+=(key "${fire_keys[RANDOM % ${#fire_keys[@]}]}")
            fi
        done
        xdotool "${chain[@]}" 2>>"$tmp/xdotool.log"
        done_actions=$((done_actions + fire_chain))
        if app_gone && ! fire_restart; then
            fire_ok=0
            break
        fi
    done
    xdotool mouseup 1 mouseup 3 2>/dev/null
    echo "e2e: $done_actions actions, $((fire_runs - 1)) restarts, in $((SECONDS - fire_deadline + fire_seconds)) s"
    echo "e2e: of $rounds rounds of $fire_chain, $seen_floating began with the toolbar floating and $seen_other with a menu or box open; $aimed_at_others actions aimed at those, $moved_back times the window was put back on the screen"

    if ((fire_ok)) && app_gone; then
        fire_restart || fire_ok=0
    fi
    if ((fire_ok)); then
        pass "the program took $done_actions random actions, ending only with code 0 ($((fire_runs - 1)) restarts)"
        settle_window
        shoot && preview_crop "$tmp/preview-before.png"
        click $((preview_left + 75)) $((preview_top + 10))
        if poll 10 preview_changed; then
            pass "after the fire a click on the preview switch is answered"
        else
            fail "after the fire the preview switch did not answer a click (screenshot: $tmp/root.png)"
        fi
        close_boxes
        click $exit_x $exit_y
        await_exit "a click on Exit after the fire"
    fi
    stop_app
    if reports=$(grep -lE 'Sanitizer|runtime error:' "${fire_logs[@]}"); then
        fail "a sanitizer reported under fire (logs: $(echo $reports))"
        grep -hE -A12 'Sanitizer|runtime error:' $reports | head -n 40 | sed 's/^/    /'
    else
        pass "no sanitizer report in the $fire_runs runs under fire"
    fi
fi
# --- end of the window under fire ---

finish
