#!/usr/bin/env bash
# End-to-end run of the real program with a real screen reader: Debian's orca runs on Xvfb in a
# private D-Bus session with its own accessibility bus (run_with_a11y_bus.sh), with a settings
# folder of its own (speech output off: what it would say is read from its debug file) and in the
# German locale (made in a private folder where the system lacks it). The keys go in by xdotool;
# after each the script waits for what orca says and compares it by content: the window's name,
# the current row named on entering the list and by where-am-I, collapse and expand by key and
# by a click on the button, a module row's done state, Ctrl+D and a click on the box, the header
# reached by the keyboard, a sort by key and by click said with its direction, a column widened
# and moved by keys, Return on a group and Ctrl+N.
#
# usage: run_orca.sh <zarvel binary>
# Logs stay in a temporary folder, which is kept (and named) when a check fails.
set -u

binary=${1:?usage: run_orca.sh <zarvel binary>}
here=$(cd "$(dirname "$0")" && pwd)
readonly python=/usr/bin/python3

# --- outside the bus: check the tools, then start again on a private accessibility bus ---
if [[ ${ZARVEL_ORCA_ON_BUS:-0} != 1 ]]; then
    missing=()
    for tool in orca xdotool localedef locale; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [[ -d /usr/share/i18n/locales ]] || missing+=("locale sources (locales)")
    if [[ ! -x $python ]] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
        missing+=("$python with pyatspi (python3-pyatspi)")
    fi
    if ((${#missing[@]} > 0)); then
        # tools/setup-debian.sh installs them; a skipped run would hide a broken setup.
        printf 'orca: missing: %s\n' "${missing[@]}"
        exit 1
    fi
    if [[ ! -x $binary ]]; then
        echo "orca: no program at $binary"
        exit 1
    fi
    ZARVEL_ORCA_ON_BUS=1 exec bash "$here/run_with_a11y_bus.sh" bash "$0" "$binary"
fi

# --- on the bus ---
run_name=orca
# shellcheck source=../support/checks.sh
source "$here/../support/checks.sh"
app_pid=
orca_pid=
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zarvel-orca.XXXXXX")

stop() { # pid variable name
    local pid=${!1}
    if [[ -n $pid ]] && kill "$pid" 2>/dev/null; then
        # A process that does not end on SIGTERM within 5 s is killed: the run never hangs here.
        local tries=50
        while kill -0 "$pid" 2>/dev/null && ((tries-- > 0)); do sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    printf -v "$1" ''
}
cleanup() {
    stop app_pid
    stop orca_pid
    if ((failed == 0)); then
        rm -rf "$tmp"
    else
        echo "orca: logs kept in $tmp"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# German, generated privately where the system has no such locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
    mkdir -p "$tmp/locale"
    if ! localedef -i de_DE -f UTF-8 "$tmp/locale/de_DE.UTF-8" >"$tmp/localedef.log" 2>&1; then
        fail "the locale de_DE.UTF-8 could not be made (log: $tmp/localedef.log)"
        finish
    fi
    export LOCPATH=$tmp/locale
fi
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de

# A home of its own: orca reads its settings from there and writes nothing elsewhere.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_CACHE_HOME=$tmp/home/.cache
mkdir -p "$XDG_DATA_HOME/orca" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
# Speech on without a speech server (an empty factory): orca writes every utterance to its debug
# file, its messages too (a description or name changed on the focused object), and sends none.
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'EOF'
{
    "general": {"enableSpeech": true, "speechServerFactory": "", "enableBraille": false, "enableSound": false,
                "firstStart": false, "startingProfile": ["Default", "default"]},
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}}
}
EOF
# Orca writes its debug file through a buffer; a line at a time lets the script read it as it
# goes.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF

# Orca refuses to start beside another orca of the same user (another run of this test, say):
# wait for that one to end first.
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
if ! poll 120 no_other_orca; then
    fail "another orca of this user kept running for two minutes"
    finish
fi
debug=$tmp/orca-debug.out
orca --debug-file="$debug" >"$tmp/orca.log" 2>&1 &
orca_pid=$!
orca_up() { grep -q 'ORCA: Startup complete' "$debug" 2>/dev/null; }
if ! poll 30 orca_up; then
    fail "orca did not start: $(tr '\n' ' ' <"$tmp/orca.log") (log: $tmp/orca.log)"
    finish
fi

"$binary" >"$tmp/program.log" 2>&1 &
app_pid=$!
window=
find_window() { window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1); [[ -n $window ]]; }
if ! poll 20 find_window; then
    fail "the window 'Form1' did not appear (log: $tmp/program.log)"
    finish
fi
timeout 10 xdotool windowfocus --sync "$window"

# What orca said since the mark, one utterance a line.
mark=0
set_mark() { mark=$(wc -l <"$debug"); }
spoken() {
    tail -n +$((mark + 1)) "$debug" | sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'\s*{.*$/\1/p; s/^.* - SPEECH OUTPUT: '\(.*\)'\s*$/\1/p"
}
said() { spoken | grep -qP -- "$1"; }
# Presses keys, then waits up to 10 s for orca to say something that matches the Perl pattern.
expect_after() { # what pattern action...
    local what=$1 pattern=$2
    shift 2
    set_mark
    "$@"
    if poll 10 said "$pattern"; then
        pass "$what: orca says '$(spoken | grep -vP '^\S+ (links|rechts)? ?$' | tr '\n' '|')'"
    else
        fail "$what: orca did not say /$pattern/; it said: $(spoken | tr '\n' '|')"
    fi
}
key() { xdotool key --window "$window" "$@"; }

# Activation is read down to the focused check box.
mark=0
if poll 10 said '^Vorschauzeile anzeigen\?' && spoken | grep -qP '^Fendrik Rahmen'; then
    pass "the window is named: '$(spoken | grep -P '^Fendrik' | head -n 1)'"
else
    fail "orca did not name the window; it said: $(spoken | tr '\n' '|')"
fi
echo "orca: on activation it said: $(spoken | tr '\n' '|')"
# Window activation names each part once and the status bar's region not twice.
if spoken | grep -qP '^(Werkzeugleiste Werkzeugleiste|Statusleiste Statusleiste)'; then
    fail "activation repeats a name: $(spoken | tr '\n' '|')"
else
    pass "activation names each part once"
fi

# F6 from the check box reaches the list: orca names the list and then the current row.
expect_after "F6 into the list names the current row" '^Adressbuch' key F6
expect_after "Down to a module row: its reading has the done state" \
    'Fertig\? Kontrollkästchen nicht ausgewählt' key Down
if (($(spoken | grep -o 'Fertig?' | wc -l) == 1)); then
    pass "the row's reading names the done column once"
else
    fail "the row's reading names the done column more than once: $(spoken | tr '\n' '|')"
fi
expect_after "Ctrl+D on the row is spoken" '(?<!nicht )ausgewählt' key ctrl+d
expect_after "Ctrl+D again is spoken" 'nicht ausgewählt' key ctrl+d
expect_after "Up to the row above" '^Adressbuch' key Up
expect_after "Left to the group row, which reads its count" '^3 Module' key Left
if spoken | grep -qP '^Norvik\.Sendra Plus ausgeklappt'; then
    pass "the group row reads its name and state"
else
    fail "the group row does not read its name and state: $(spoken | tr '\n' '|')"
fi
expect_after "Left collapses the group" '^eingeklappt' key Left
expect_after "Right expands it" '^ausgeklappt' key Right
button=$("$python" "$here/orca_cell_point.py" "$app_pid" 'Module' button)
if [[ -z $button ]]; then
    fail "the focused group row has no place on the screen"
else
    # shellcheck disable=SC2086 # "x y"
    expect_after "a click on its button collapses it" '^eingeklappt' timeout 10 xdotool mousemove --sync $button click 1
    # The pointer is there already (a move there with --sync would wait for a motion).
    expect_after "another expands it" '^ausgeklappt' xdotool click 1
fi
# Return on the group row does what a click on it does, so New is enabled; the row it adds is
# counted on the focused group row.
set_mark
key Return
expect_after "Return on the group, then Ctrl+N: the new row is counted" '4 Module' key ctrl+n
expect_after "Down to the first module" '^Adressbuch' key Down

# A click on the focused row's box: its place is read from the bus.
box=$("$python" "$here/orca_cell_point.py" "$app_pid" 'Fertig?')
if [[ -z $box ]]; then
    fail "the focused row's done cell has no place on the screen"
else
    # shellcheck disable=SC2086 # "x y"
    expect_after "a click on the box ticks it" '(?<!nicht )ausgewählt' \
        timeout 10 xdotool mousemove --sync $box click 1
fi

# Leaving and coming back names the row again.
expect_after "Tab out of the list" '^Statusleiste' key Tab
expect_after "Shift+Tab back into the list names the current row" '^Adressbuch' key shift+Tab
# Where am I (orca's key on the number pad) names the row too.
expect_after "where am I names the current row" 'Adressbuch' key KP_Enter

# The header is the stop before the rows: its sections are read as the keys reach them, and a
# sort by key or by click is said with its direction, wherever the focus is.
expect_after "Shift+Tab from the rows reaches the header" '^Module' key shift+Tab
expect_after "Right to the next section" '^Gestartet' key Right
expect_after "Right again" '^Fortschritt' key Right
expect_after "Space sorts by it" 'Fortschritt, aufsteigend sortiert' key space
expect_after "Return sorts the other way" 'Fortschritt, absteigend sortiert' key Return
expect_after "Ctrl+Right widens the column" 'Fortschritt, 110 Pixel breit' key ctrl+Right
expect_after "Shift+Right moves it a place on" 'Fortschritt, Spalte 4 von 6' key shift+Right
expect_after "Down goes to the rows" 'Adressbuch|Aufgabenmodul|Firmenmodul' key Down
section=$("$python" "$here/orca_cell_point.py" "$app_pid" 'Gestartet' header)
if [[ -z $section ]]; then
    fail "the header section 'Gestartet' has no place on the screen"
else
    # shellcheck disable=SC2086 # "x y"
    expect_after "a click on a section, the focus in the rows, is said too" 'Gestartet, absteigend sortiert' \
        timeout 10 xdotool mousemove --sync $section click 1
fi

finish
